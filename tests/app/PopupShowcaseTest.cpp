// The `popup` command's request: a popup type by name and its parameters by their look.
#include "PopupShowcase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using PopupType = KSingletonePopupController::PopupType;

// Parses requests made of a type name, a colon and parameters split by semicolons, then checks the
// popup type and the std::any built for each parameter. The look of a parameter picks its C++
// type: a number, a bool, a bracketed list of numbers, or else a string.
TEST(PopupShowcaseTest, ReadsTheTypeAndEachParameterByItsLook) {
    auto intro = PopupShowcaseRequest::Parse("PopupSpecialLevel:2");
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->type, PopupType::PopupSpecialLevel);
    ASSERT_EQ(intro->params.size(), 1u);
    // This any_cast throws unless the held type is exactly int32_t, so it checks the type along
    // with the value.
    EXPECT_EQ(std::any_cast<int32_t>(intro->params[0]), 2);

    auto mixed = PopupShowcaseRequest::Parse("PopupLevelPlay:[2,3];false;Hello");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->type, PopupType::PopupLevelPlay);
    ASSERT_EQ(mixed->params.size(), 3u);
    EXPECT_EQ(std::any_cast<std::vector<int32_t>>(mixed->params[0]), (std::vector<int32_t>{2, 3}));
    EXPECT_FALSE(std::any_cast<bool>(mixed->params[1]));
    EXPECT_EQ(std::any_cast<std::string>(mixed->params[2]), "Hello");

    auto bare = PopupShowcaseRequest::Parse("PopupMasterLevelInfo");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->params.empty());
    // Empty brackets still count as one parameter, an empty list, whereas the bare name above
    // yields none.
    EXPECT_EQ(std::any_cast<std::vector<int32_t>>(PopupShowcaseRequest::Parse("PopupSpecialLevelComplete:[]")->params[0]),
              std::vector<int32_t>{});

    // One bad or missing list element refuses the whole request; "[1,x]" does not fall back to
    // being a string.
    for (const char* refused : {"", "NoSuchPopup", "None", "PopupSpecialLevelComplete:[1,x]", "PopupSpecialLevelComplete:[1,,2]"})
        EXPECT_FALSE(PopupShowcaseRequest::Parse(refused)) << refused;
}

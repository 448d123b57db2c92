/*
 * Checks a registry that finds classes by a base type or by name, filled by Register calls during
 * static initialisation, before any test runs. The small class tree covers an interface, an
 * abstract class, a class derived from a registered one, and a class with two bases. Queries match
 * the bases named in each Register call, and their results keep the registration order.
 */
#include "foundation/TypeLoaderExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct IDebugMenu {
    virtual ~IDebugMenu() = default;
    virtual std::string Title() const = 0;
};
struct QuestBase {
    virtual ~QuestBase() = default;
    virtual int Goal() const = 0;
};
struct LevelsMenu : IDebugMenu {
    std::string Title() const override { return "Levels"; }
};
struct TimedQuest : QuestBase {
    int Goal() const override { return 1; }
};
struct WinLevelsQuest : TimedQuest, IDebugMenu {
    int Goal() const override { return 5; }
    std::string Title() const override { return "Quest"; }
};
// Title stays pure here, so the class cannot be instantiated; it stands for an entry that is
// listed but has no factory.
struct AbstractMenu : IDebugMenu {};

// As a class's own .cpp would register it.
const bool registered = TypeLoaderExtensions::Register<LevelsMenu, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<AbstractMenu, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<TimedQuest, QuestBase>() &&
                        TypeLoaderExtensions::Register<WinLevelsQuest, QuestBase, TimedQuest, IDebugMenu>() &&
                        TypeLoaderExtensions::Register<LevelsMenu, IDebugMenu>();

template <class B>
std::vector<std::string> Names(const std::vector<TypeLoaderExtensions::LoadableType<B>>& types) {
    std::vector<std::string> out;
    for (const auto& t : types) out.push_back(t.name);
    return out;
}

}  // namespace

TEST(TypeLoaderExtensionsTest, FindsImplementersInRegistrationOrder) {
    ASSERT_TRUE(registered);
    auto menus = TypeLoaderExtensions::GetTypesWithInterface<IDebugMenu>();
    EXPECT_EQ(Names(menus), (std::vector<std::string>{"LevelsMenu", "AbstractMenu", "WinLevelsQuest"}));
    // An abstract entry has an empty create, so callers must test it before calling.
    EXPECT_TRUE(menus[1].isAbstract);
    EXPECT_FALSE(menus[1].create);
    ASSERT_TRUE(menus[2].create);
    EXPECT_EQ(menus[2].create()->Title(), "Quest");

    // GetInheritedClassTypes leaves out the abstract class, and for TimedQuest it does not return
    // TimedQuest itself.
    EXPECT_EQ(Names(TypeLoaderExtensions::GetInheritedClassTypes<IDebugMenu>()),
              (std::vector<std::string>{"LevelsMenu", "WinLevelsQuest"}));
    EXPECT_EQ(Names(TypeLoaderExtensions::GetInheritedClassTypes<TimedQuest>()),
              (std::vector<std::string>{"WinLevelsQuest"}));
    // LevelsMenu is registered, but no entry names it as a base.
    EXPECT_TRUE(TypeLoaderExtensions::GetTypesWithInterface<LevelsMenu>().empty());
}

TEST(TypeLoaderExtensionsTest, AQuestClassIsFoundByItsName) {
    auto quests = TypeLoaderExtensions::GetInheritedClassTypes<QuestBase>();
    auto it =
        std::find_if(quests.begin(), quests.end(), [](const auto& t) { return t.name == "WinLevelsQuest"; });
    ASSERT_NE(it, quests.end());
    EXPECT_EQ(it->create()->Goal(), 5);

    auto names = TypeLoaderExtensions::GetLoadableTypes();
    // Names come without the namespace, and LevelsMenu counts once despite being registered twice.
    for (const char* name : {"LevelsMenu", "AbstractMenu", "TimedQuest", "WinLevelsQuest"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
}

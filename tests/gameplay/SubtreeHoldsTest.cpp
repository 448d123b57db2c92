/*
 * Checks that SubtreeHolds finds a component of the listed types, or of a subclass, on the object
 * itself or deeper down, and that an answer kept for one list of types or one object is not handed
 * out for another.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "gameplay/SubtreeHolds.h"
#include "support/EngineFixture.h"

namespace {

class Part : public engine::Component {};
class SpecialPart : public Part {};
class Other : public engine::Component {};

class SubtreeHoldsTest : public testsupport::EngineTest {};

TEST_F(SubtreeHoldsTest, FindsATypeOrItsSubclassAnywhereUnderTheObject) {
    engine::GameObject* root = engine::GameObject::Create("Marble");
    engine::GameObject* child = engine::GameObject::Create("Sprite", root);
    engine::GameObject* deep = engine::GameObject::Create("Effect", child);
    child->SetActive(false);
    // The extra parentheses keep the macro from reading the comma between the template arguments
    // as an argument separator.
    EXPECT_FALSE((SubtreeHolds<Part, Other>(*root))) << "nothing of either type yet";

    deep->AddComponent<SpecialPart>();
    EXPECT_TRUE(SubtreeHolds<Part>(*root)) << "a subclass, two levels down, under an inactive object";
    EXPECT_TRUE(SubtreeHolds<Part>(*root)) << "the kept answer for its type";
    EXPECT_FALSE(SubtreeHolds<Other>(*root)) << "each list of types keeps its own answers";
    engine::GameObject* alone = engine::GameObject::Create("Alone");
    alone->AddComponent<Other>();
    EXPECT_FALSE(SubtreeHolds<Part>(*alone)) << "another type's answer is not taken for it";

    // The same question was answered false above, so adding the component has to change the
    // answer.
    root->AddComponent<Other>();
    EXPECT_TRUE(SubtreeHolds<Other>(*root));
}

}  // namespace

// What tells the variants apart at a glance once they have started: the archer's bow, and the
// super-speed stickman's lighter shade of its team colour (its start repaints the side colour).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/material.h"
#include "engine/render/renderers.h"
#include "game/stickmen_fixture.h"

namespace stickmen_test {
namespace {

struct VariantLook : Arena {
  void SetUp() override {
    Build();
    Bake();
  }
  Humanoid* Make(const std::string& name, Vec3 at) {
    engine::GameObject* o = scene->Instantiate(name, at);
    return o ? o->GetComponent<Humanoid>() : nullptr;
  }
  static engine::Vec4 Body(const Humanoid* h) { return h->bodyRenderer->material->color(); }
};

TEST_F(VariantLook, SuperSpeedIsALighterShadeOfItsTeamAndTheArcherHoldsABow) {
  for (const char* team : {kFriendStickmanTemplate, kOpponentStickmanTemplate}) {
    SCOPED_TRACE(team);
    Humanoid* plain = Make(team, {-3, 0, 0});
    Humanoid* fast = Make(std::string(team) + " SuperSpeed", {0, 0, 0});
    Humanoid* archer = Make(std::string(team) + " Archer", {3, 0, 0});
    ASSERT_TRUE(plain && fast && archer);
    Frames(2);
    const engine::Vec4 p = Body(plain), f = Body(fast);
    for (int i = 0; i < 3; ++i) EXPECT_GE(f[i], p[i]) << "channel " << i;
    EXPECT_GT(f.r + f.g + f.b, p.r + p.g + p.b + 0.3f) << "plainly lighter";
    EXPECT_EQ(Body(archer), p);
    ASSERT_FALSE(archer->placeForBowTransform->children().empty());
    EXPECT_EQ(archer->placeForBowTransform->children().front()->name(), "Bow");
    EXPECT_TRUE(plain->placeForBowTransform->children().empty());
    for (Humanoid* h : {plain, fast, archer}) scene->Destroy(&h->gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace stickmen_test

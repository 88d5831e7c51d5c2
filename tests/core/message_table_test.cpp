/*
 * Checks calling component methods by name. Each component type here hands out a table from names
 * to its methods through messages(), and SendMessage on the object calls the method on the
 * components whose table has the name. It returns true when one was reached and false for a name
 * that none has.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"

using namespace engine;

namespace {

struct Fighter : Component {
  int hits = 0;
  std::string lastArg;
  void HitTarget() { ++hits; }
  // The argument is a variant; types other than string and int leave lastArg as it was.
  void Say(const MessageArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) lastArg = *s;
    if (auto* i = std::get_if<int>(&a)) lastArg = std::to_string(*i);
  }
  const MessageTable* messages() const override {
    static const MessageTable table =
        MessageTable::Of<Fighter>({{"HitTarget", &Fighter::HitTarget}, {"Say", &Fighter::Say}});
    return &table;
  }
};

struct Boss : Fighter {
  int stomps = 0;
  void ShockWave() { ++stomps; }
  const MessageTable* messages() const override {
    // The base's table is fetched with a qualified call. A plain messages() would be virtual and
    // come back into this function while its static table is still being built.
    static const MessageTable table =
        MessageTable::Of<Boss>({{"ShockWave", &Boss::ShockWave}}).With(*Fighter::messages());
    return &table;
  }
};

struct Listener : Component {
  int heard = 0;
  void HitTarget() { ++heard; }
  const MessageTable* messages() const override {
    static const MessageTable table =
        MessageTable::Of<Listener>({{"HitTarget", &Listener::HitTarget}});
    return &table;
  }
};

TEST(MessageTable, NamedCallReachesEveryComponentThatHasIt) {
  Scene scene;
  GameObject* o = scene.CreateObject("o");
  auto* f = o->AddComponent<Fighter>();
  auto* l = o->AddComponent<Listener>();
  EXPECT_TRUE(o->SendMessage("HitTarget"));
  EXPECT_EQ(f->hits, 1);
  EXPECT_EQ(l->heard, 1);
  EXPECT_TRUE(o->SendMessage("Say", std::string("hello")));
  EXPECT_EQ(f->lastArg, "hello");
  EXPECT_TRUE(o->SendMessage("Say", 3));
  EXPECT_EQ(f->lastArg, "3");
  EXPECT_FALSE(o->SendMessage("NoSuchMethod"));
}

TEST(MessageTable, DerivedTableExtendsTheBase) {
  Scene scene;
  auto* b = scene.CreateObject("boss")->AddComponent<Boss>();
  EXPECT_TRUE(b->gameObject().SendMessage("ShockWave"));
  EXPECT_TRUE(b->gameObject().SendMessage("HitTarget"));
  EXPECT_EQ(b->stomps, 1);
  EXPECT_EQ(b->hits, 1);
  // ShockWave from Boss, HitTarget and Say from Fighter.
  EXPECT_EQ(b->messages()->names().size(), 3u);
}

}  // namespace

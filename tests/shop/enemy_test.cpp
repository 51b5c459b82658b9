#include "shop/enemy.h"

#include <gtest/gtest.h>

#include "shop/player.h"
#include "shop/shop_world.h"

namespace altar {
namespace {

class EnemyTest : public ::testing::Test {
  protected:
    testing::ShopWorld w;
    SceneObject& playerObject = w.at("Player", {0, 0, 0});
    Player& player = playerObject.addComponent<Player>();

    Enemy& chaser(Vec3 at) { return w.at("Chaser", at).addComponent<Enemy>(); }
    static float distance(const Enemy& e, const Player& p) {
        return (e.transform().position() - p.transform().position()).length();
    }
};

TEST_F(EnemyTest, ChasesThePlayerAndStopsWithin15) {
    Enemy& e = chaser({40, 0, 0});
    w.g.run(1, 1.0f / 60);
    EXPECT_EQ(e.state, Enemy::State::Normal);
    // 30 units a second: from 40 to under 15 takes a little under a second.
    w.g.runSeconds(1.0f, 1.0f / 60);
    EXPECT_EQ(e.state, Enemy::State::Attacking);
    const float stoppedAt = distance(e, player);
    EXPECT_LT(stoppedAt, 15);
    EXPECT_GT(stoppedAt, 13);
    EXPECT_FALSE(e.pathVectorList);
    w.g.runSeconds(0.5f, 1.0f / 60);
    EXPECT_EQ(distance(e, player), stoppedAt);  // it stands still from then on
}

TEST_F(EnemyTest, AtFourteenPointNineItStopsAtOnce) {
    Enemy& e = chaser({14.9f, 0, 0});
    w.g.run(2);
    EXPECT_EQ(e.state, Enemy::State::Attacking);
    EXPECT_EQ(e.transform().position(), Vec3(14.9f, 0, 0));
}

TEST_F(EnemyTest, ReaimsAtMostEveryThreeTenthsOfASecond) {
    Enemy& e = chaser({60, 0, 0});
    w.g.run(2, 0.05f);  // started, then aimed at the player where it stands
    ASSERT_TRUE(e.pathVectorList);
    EXPECT_EQ(e.pathVectorList->front(), Vec3(0, 0, 0));
    playerObject.transform().setPosition({0, 10, 0});
    w.g.run(4, 0.05f);  // 0.2 s: still the old point
    ASSERT_TRUE(e.pathVectorList);
    EXPECT_EQ(e.pathVectorList->front(), Vec3(0, 0, 0));
    w.g.run(2, 0.05f);
    ASSERT_TRUE(e.pathVectorList);
    EXPECT_EQ(e.pathVectorList->front(), Vec3(0, 10, 0));
    EXPECT_EQ(e.currentPathIndex, 0);
}

TEST_F(EnemyTest, BeyondSightOrWithoutATargetItStaysPut) {
    Enemy& far = chaser({150, 0, 0});
    w.g.run(10);
    EXPECT_EQ(far.transform().position(), Vec3(150, 0, 0));
    EXPECT_EQ(far.state, Enemy::State::Normal);

    Enemy& near = chaser({20, 0, 0});
    w.g.world.destroyNow(playerObject);  // a destroyed player is no target
    w.g.run(10);
    EXPECT_EQ(near.transform().position(), Vec3(20, 0, 0));
    EXPECT_EQ(near.state, Enemy::State::Normal);
}

TEST_F(EnemyTest, AWaypointWithinOneUnitIsReachedAndTheLastEndsThePath) {
    Enemy& e = chaser({200, 0, 0});  // out of sight: only the given path moves it
    w.g.run(1);
    e.SetTargetPosition({200.5f, 0, 0});
    w.g.run(1);
    EXPECT_FALSE(e.pathVectorList);
    EXPECT_EQ(e.transform().position(), Vec3(200, 0, 0));
    e.SetTargetPosition({210, 0, 0});
    w.g.run(1, 0.1f);
    EXPECT_NEAR(e.transform().position().x, 203, 1e-3f);
}

TEST_F(EnemyTest, ASetTargetFunctionReplacesThePlayer) {
    SceneObject& decoyObject = w.at("Decoy", {0, 30, 0});
    Player& decoy = decoyObject.addComponent<Player>();
    Enemy& e = chaser({0, 60, 0});
    e.SetGetTarget([&decoy] { return Handle<Enemy::IEnemyTargetable>(&decoy); });
    w.g.run(2, 0.05f);
    ASSERT_TRUE(e.pathVectorList);
    EXPECT_EQ(e.pathVectorList->front(), Vec3(0, 30, 0));
}

TEST_F(EnemyTest, DamageRemovesItsObjectAndTheListKeepsItsEntryAsGone) {
    Enemy& first = chaser({100, 0, 0});
    chaser({120, 0, 0});
    ASSERT_EQ(Enemy::enemyList.size(), 2u);
    EXPECT_TRUE(first.IsDead());
    EXPECT_EQ(Enemy::GetClosestEnemy({100, 0, 0}, 1000), nullptr);
    first.Damage(&player);
    w.g.run(1);
    ASSERT_EQ(Enemy::enemyList.size(), 2u);
    EXPECT_FALSE(Enemy::enemyList[0]);
    EXPECT_TRUE(Enemy::enemyList[1]);
}

}  // namespace
}  // namespace altar

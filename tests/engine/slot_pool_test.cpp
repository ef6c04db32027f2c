// The generation-checked table behind objects, tweens and coroutines: a handle reads
// its value until removed and never again, even once the slot holds something new.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/slot_pool.h"

namespace fw {
namespace {

TEST(SlotPoolTest, RemovedHandleStaysEmptyAfterItsSlotIsReused) {
  SlotPool<std::string> pool;
  const SlotHandle a = pool.Add("a");
  const SlotHandle b = pool.Add("b");
  ASSERT_NE(pool.Find(a), nullptr);
  EXPECT_EQ(*pool.Find(a), "a");
  EXPECT_EQ(*pool.Find(b), "b");

  EXPECT_EQ(pool.Remove(a), "a");
  EXPECT_EQ(pool.Find(a), nullptr);
  EXPECT_EQ(pool.Remove(a), std::nullopt) << "a second remove of the same handle does nothing";

  const SlotHandle c = pool.Add("c");
  EXPECT_EQ(c.index, a.index) << "freed slots are reused";
  EXPECT_NE(c.generation, a.generation);
  EXPECT_EQ(pool.Find(a), nullptr);
  EXPECT_EQ(pool.Remove(a), std::nullopt) << "a stale handle cannot take the slot's new value";
  EXPECT_EQ(*pool.Find(c), "c");
  // Only b and c count; the slot a once held was taken over by c, not added to.
  EXPECT_EQ(pool.Count(), 2u);
}

// Free slots work as a stack. Slots 0 and 2 are freed in that order, so 7 goes into slot 2 and 8
// into slot 0. Then none is free and 9 gets the new slot 3. The live values are 1, 7, 8 and 9.
TEST(SlotPoolTest, LastFreedSlotIsReusedFirst) {
  SlotPool<int> pool;
  SlotHandle h[3] = {pool.Add(0), pool.Add(1), pool.Add(2)};
  pool.Remove(h[0]);
  pool.Remove(h[2]);
  EXPECT_EQ(pool.Add(7).index, h[2].index);
  EXPECT_EQ(pool.Add(8).index, h[0].index);
  EXPECT_EQ(pool.Add(9).index, 3u);
  EXPECT_EQ(pool.Count(), 4u);
}

TEST(SlotPoolTest, NullAndForeignHandlesFindNothing) {
  SlotPool<int> pool;
  const SlotHandle live = pool.Add(5);
  // In order: the null handle, a live index with generation 0, the right index with a later
  // generation, and an index past the end of the table.
  for (const SlotHandle h : {SlotHandle{}, SlotHandle{live.index, 0}, SlotHandle{live.index, live.generation + 1},
                             SlotHandle{99, live.generation}}) {
    EXPECT_EQ(pool.Find(h), nullptr) << h.index << "/" << h.generation;
    EXPECT_EQ(pool.Remove(h), std::nullopt);
  }
  EXPECT_TRUE(SlotHandle{}.IsNull());
  EXPECT_FALSE(live.IsNull());
  EXPECT_EQ(*pool.Find(live), 5);
}

TEST(SlotPoolTest, MoveOnlyValuesComeOutWhole) {
  SlotPool<std::unique_ptr<int>> pool;
  const SlotHandle h = pool.Add(std::make_unique<int>(42));
  // Taken before Remove, as Find's result points to the pool's own value. An equal address
  // afterwards shows that the same allocation was moved out.
  int* raw = pool.Find(h)->get();
  auto out = pool.Remove(h);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->get(), raw);
  EXPECT_EQ(**out, 42);
  EXPECT_EQ(pool.Count(), 0u);
}

}  // namespace
}  // namespace fw

// The block list behind events: items keep their addresses as it grows, and
// the room made ahead (or by a busy moment) is kept when items go.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/StableList.h"

namespace {

using engine::StableList;

TEST(StableListRoom, ReservedRoomHoldsItsItemsWithoutNewBlocksAndOutlivesThem) {
    StableList<std::string, 4> list;
    EXPECT_EQ(list.capacity(), 4u) << "the first block comes with the list";
    list.reserve(10);
    const size_t room = list.capacity();
    EXPECT_GE(room, 10u);
    list.push_back("first");
    const std::string* first = &list[0];
    for (int i = 1; i < 10; ++i) list.push_back(std::to_string(i));
    EXPECT_EQ(list.capacity(), room) << "pushes within the reserved room make no block";
    EXPECT_EQ(&list[0], first) << "items never move";
    EXPECT_EQ(list[0], "first");
    EXPECT_EQ(list.back(), "9");

    EXPECT_EQ(list.erase_if([](const std::string& s) { return s != "first" && std::stoi(s) % 2 == 1; }), 5u);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1], "2");
    EXPECT_EQ(list[4], "8");
    EXPECT_TRUE(list[5].empty()) << "an erased slot lets go of what it held";
    EXPECT_EQ(list.capacity(), room) << "erasing keeps the blocks";

    list.reserve(3);
    EXPECT_EQ(list.capacity(), room) << "reserving less never shrinks";
    for (int i = 0; i < 8; ++i) list.push_back("again");
    EXPECT_EQ(list.size(), 13u);
    EXPECT_GT(list.capacity(), room) << "past the room, the list grows as before";
    EXPECT_EQ(&list[0], first);
}

}  // namespace

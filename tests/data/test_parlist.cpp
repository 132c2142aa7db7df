/*
 * Checks three operations on a parameter list: writing it as text, finding a key and merging one
 * list into another. Lists are built with Make and read back with Contents, so order and values
 * are compared as plain pairs. FormatParams sorts the list it is given, whereas MergeParams only
 * walks both lists once, so its result is sorted only if both inputs were.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/Parlist.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps the given order and any repeated keys, which the first-match and unsorted-merge tests
// depend on.
LPAR Make(const Pairs& pairs) {
    LPAR list;
    for (const auto& [key, value] : pairs) AddParam(list, key, value);
    return list;
}

Pairs Contents(const LPAR& list) {
    Pairs out;
    for (const PARAM& p : list) out.emplace_back(p.Key, p.Value);
    return out;
}

TEST(FormatParams, EmptyListGivesEmptyText) {
    LPAR list;
    // The old text must be replaced, not appended to, even when there is nothing to write.
    AnsiString text = "stale";
    FormatParams(list, text);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(list.empty());
}

TEST(FormatParams, SortsByKeyAndLeavesTheListSorted) {
    LPAR list = Make({{"b", "2"}, {"a", "1"}});
    AnsiString text;
    FormatParams(list, text);
    EXPECT_EQ(text, "a=1; b=2; ");
    EXPECT_EQ(Contents(list), (Pairs{{"a", "1"}, {"b", "2"}}));
}

TEST(FormatParams, EmptyValueAndSeparatorsInsideTextAreWrittenAsTheyAre) {
    LPAR list = Make({{"k", ""}, {"x", "a=b; c"}});
    AnsiString text;
    FormatParams(list, text);
    EXPECT_EQ(text, "k=; x=a=b; c; ");
}

TEST(FormatParams, KeyOrderIsUnsignedBytesWithPrefixFirst) {
    // Upper case before lower case, Polish letters (0x80 and above) after ASCII.
    LPAR list = Make({{"\xA3" "awka", "4"}, {"zeta", "3"}, {"CkPoziom", "1"}, {"CBInfoPanel", "1"},
                      {"Ck", "0"}});
    AnsiString text;
    FormatParams(list, text);
    // 'B' (0x42) sorts before 'k' (0x6B), and Ck before the longer CkPoziom. Compared as signed,
    // 0xA3 would be negative and come first. The literal is split because the hex escape would
    // otherwise swallow the following 'a' as a digit.
    EXPECT_EQ(text, "CBInfoPanel=1; Ck=0; CkPoziom=1; zeta=3; \xA3" "awka=4; ");
}

TEST(FindParam, FindsTheFirstExactKeyOnly) {
    LPAR list = Make({{"CkPoziom", "1"}, {"EPoziom", "5"}, {"CkPoziom", "0"}});
    auto hit = FindParam(list, "CkPoziom");
    ASSERT_NE(hit, list.end());
    // Comparing iterators pins down which of the two CkPoziom entries was found.
    EXPECT_EQ(hit, list.begin());
    EXPECT_EQ(hit->Value, "1");
    EXPECT_EQ(FindParam(list, "Nothing"), list.end());
    EXPECT_EQ(FindParam(list, "ckpoziom"), list.end());
    EXPECT_EQ(FindParam(list, "CkPoziom "), list.end());
    EXPECT_EQ(FindParam(list, ""), list.end());
}

TEST(FindParam, ValueCanBeChangedInPlace) {
    LPAR list = Make({{"a", "1"}, {"b", "1"}});
    FindParam(list, "b")->Value = "2";
    EXPECT_EQ(Contents(list), (Pairs{{"a", "1"}, {"b", "2"}}));
}

TEST(MergeParams, IntoEmptyListKeepsTheOtherOrder) {
    LPAR list;
    LPAR other = Make({{"c", "1"}, {"a", "2"}, {"b", "3"}});
    MergeParams(list, other);
    EXPECT_EQ(Contents(list), (Pairs{{"c", "1"}, {"a", "2"}, {"b", "3"}}));
    EXPECT_TRUE(other.empty());
}

TEST(MergeParams, EmptyOtherLeavesListAlone) {
    LPAR list = Make({{"b", "1"}, {"a", "2"}});
    LPAR other;
    MergeParams(list, other);
    EXPECT_EQ(Contents(list), (Pairs{{"b", "1"}, {"a", "2"}}));
}

TEST(MergeParams, SortedListsMergeSortedWithEqualKeysByValue) {
    LPAR list = Make({{"a", "1"}, {"c", "5"}, {"e", "1"}});
    LPAR other = Make({{"b", "0"}, {"c", "2"}, {"c", "9"}, {"f", "0"}, {"g", "0"}});
    MergeParams(list, other);
    // The list's own c=5 lands between the other's c=2 and c=9, so neither side has precedence on
    // equal keys.
    EXPECT_EQ(Contents(list), (Pairs{{"a", "1"}, {"b", "0"}, {"c", "2"}, {"c", "5"}, {"c", "9"},
                                     {"e", "1"}, {"f", "0"}, {"g", "0"}}));
    EXPECT_TRUE(other.empty());
}

TEST(MergeParams, UnsortedInputIsOnlyPartlyOrdered) {
    // The walk never goes back: once "c" has passed both entries of `list`, the
    // "a" behind it is appended too.
    LPAR list = Make({{"b", "0"}, {"a", "0"}});
    LPAR other = Make({{"c", "0"}, {"a", "1"}});
    MergeParams(list, other);
    EXPECT_EQ(Contents(list), (Pairs{{"b", "0"}, {"a", "0"}, {"c", "0"}, {"a", "1"}}));
}

TEST(MergeParams, EntriesAreMovedNotCopied) {
    LPAR list = Make({{"b", "0"}});
    LPAR other = Make({{"a", "0"}});
    // The address is taken before the merge; finding it again at the front shows that pointers to
    // entries survive the move.
    const PARAM* moved = &other.front();
    MergeParams(list, other);
    EXPECT_EQ(&list.front(), moved);
}

}  // namespace

// Copies of the program on one SQLite file see each other: a lock on a byte
// of the file beside it says that a copy has it open.  Two stores in one
// process stand for two copies: the locks belong to each store's own opening
// of the lock file.  (What holds for copies on either engine is in
// test_store_engines.cpp.)
#include <gtest/gtest.h>

#include "apps/host/store/StoreFixture.h"
#include "store/PatientStore.h"

namespace {

using namespace storetest;

TEST_F(StoreTest, ACopySeesThatAnotherHasTheDatabaseOpenAndWhenItChangesSomething) {
    const QString path = Path("copies.sqlite");
    const std::int64_t anna = WithAnna(path);
    PatientStore first;
    ASSERT_EQ(first.Open(path), "");
    EXPECT_FALSE(first.OtherCopyOpen());
    const qint64 stamp = first.ChangeStamp();
    {
        PatientStore second;
        ASSERT_EQ(second.Open(path), "");
        EXPECT_TRUE(first.OtherCopyOpen());
        EXPECT_TRUE(second.OtherCopyOpen());
        EXPECT_EQ(first.ChangeStamp(), stamp) << "opening changes nothing";
        ASSERT_EQ(second.SaveSettings(anna, "Kwelmor", {{"KwelmorCkPrzyslowia", "1"}}), "");
        EXPECT_NE(first.ChangeStamp(), stamp);
    }
    EXPECT_FALSE(first.OtherCopyOpen());
}

}  // namespace

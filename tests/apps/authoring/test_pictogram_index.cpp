// The pictograms a therapist finds by a Polish word.
#include <gtest/gtest.h>

#include "AuthoringError.h"
#include "PictogramIndex.h"

namespace {

using authoring::PictogramIndex;

TEST(PictogramSearch, AWordFindsItsPictogramsWholeWordsFirst) {
    const PictogramIndex& index = PictogramIndex::Bundled();
    const auto dogs = index.Find("pies");
    ASSERT_FALSE(dogs.empty());
    EXPECT_EQ(dogs.front().name, "pies");
    EXPECT_EQ(dogs.front().pictograms.front().set, "noto");
    // "piesek" begins with it and comes later; a picture is offered once.
    std::set<std::string> codes;
    // insert().second is false for a key already in the set. The key joins the first pictogram's
    // code to the word.
    for (const auto& choice : dogs) EXPECT_TRUE(codes.insert(choice.pictograms.front().code + choice.name).second);
    EXPECT_TRUE(index.Find("").empty());
}

TEST(PictogramSearch, IgnoresLetterCaseAndDiacritics) {
    const PictogramIndex& index = PictogramIndex::Bundled();
    // Three letters differ from żółw by a diacritic as well as by case.
    ASSERT_FALSE(index.Find("ZOLW").empty());
    EXPECT_EQ(index.Find("ZOLW").front().name, "żółw");
    ASSERT_TRUE(index.Named("Babcia"));
    EXPECT_EQ(index.Named("Babcia")->pictograms.front().code, "👵");
    EXPECT_FALSE(index.Named("kwelmor"));
}

TEST(PictogramSearch, TheSamplesPicturesAreFoundByTheirAnswers) {
    // The first table is empty, so both words come from the second: a tab ends the word, a blank
    // parts its pictures, and the # line adds no entry.
    const PictogramIndex index = PictogramIndex::FromTables("", "kawa\t☕\nbuda\t🐕 🏠\n# comment\n");
    ASSERT_EQ(index.Size(), 2u);
    ASSERT_TRUE(index.Named("buda"));
    EXPECT_EQ(index.Named("buda")->pictograms.size(), 2u);
    // With three fields the middle one is the set, and the code ends before the trailing # text.
    const PictogramIndex withSets = PictogramIndex::FromTables("", "kot\topenmoji\t1F431 # cat\n");
    EXPECT_EQ(withSets.Named("kot")->pictograms.front(), (authoring::Pictogram{"openmoji", "1F431"}));
}

TEST(PictogramSearch, AFaultyNamesLineIsNamed) {
    // Here the third field is absent; the next line has two pictures where one word follows.
    EXPECT_THROW(PictogramIndex::FromTables("noto\t🐕\n", ""), AuthoringError);
    EXPECT_THROW(PictogramIndex::FromTables("noto\t🐕 🐈\tpies\n", ""), AuthoringError);
}

}  // namespace

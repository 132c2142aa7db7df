/*
 * Checks how pairs of an expected and a typed word are split into spelling contrasts, added up and
 * written as JSON. The tests feed pairs through TallyAnswers, or one at a time through Add, and
 * read back the figures of a contrast, the letters typed beyond the word, or the ToJson text. One
 * shared session has its letters counted by hand and serves again for merging, where equal JSON
 * stands for equal tallies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/SpellingTally.h"

namespace {

using spelling::AnswerPair;
using spelling::Contrast;
using spelling::ContrastFigures;
using spelling::SpellingTally;
using spelling::Substitution;

// A session with ó/u missed three ways and got right once, one rz/ż miss, and extra letters.
const std::vector<AnswerPair> kSession = {
    {"kura", "kóra"}, {"góra", "gura"}, {"góra", "góra"}, {"ul", "ól"}, {"rzeka", "żeka"}, {"kot", "kotek"},
};

TEST(SpellingTally, CountsOccurrencesRightWrongAndWhatWasWrittenInstead) {
    const SpellingTally tally = spelling::TallyAnswers(kSession);
    EXPECT_EQ(tally.Answers(), 6);

    // Four expected words hold the contrast: kura, góra twice and ul. Only the second góra was
    // typed as expected.
    const ContrastFigures& ou = tally.Figures(Contrast::OAcuteU);
    EXPECT_EQ(ou.occurrences, 4);
    EXPECT_EQ(ou.right, 1);
    EXPECT_EQ(ou.wrong, 3);
    const std::vector<Substitution> substitutions = ou.Substitutions();
    ASSERT_EQ(substitutions.size(), 2u);
    EXPECT_EQ(substitutions[0].expected, "u");  // the most frequent first
    EXPECT_EQ(substitutions[0].written, "ó");
    EXPECT_EQ(substitutions[0].count, 2);
    EXPECT_EQ(substitutions[1].expected, "ó");
    EXPECT_EQ(substitutions[1].written, "u");
    EXPECT_EQ(substitutions[1].count, 1);

    const ContrastFigures& rz = tally.Figures(Contrast::RzZDot);
    EXPECT_EQ(rz.occurrences, 1);
    EXPECT_EQ(rz.wrong, 1);
    // The two letters rz are one unit here, set against the single ż. The inner parentheses keep
    // the macro from splitting its arguments at the comma in the braces.
    EXPECT_EQ((rz.instead.at({"rz", "ż"})), 1);

    // kot: its last t; kura, góra twice, rzeka: their other letters; ul: its l.
    EXPECT_EQ(tally.Figures(Contrast::FinalVoicing).occurrences, 1);
    // The terms follow the session's order: k, r, a; g, r, a twice; the l of ul; e, k, a; then k
    // and o.
    EXPECT_EQ(tally.Figures(Contrast::Other).occurrences, 3 + 3 + 3 + 1 + 3 + 2);
    EXPECT_EQ(tally.Figures(Contrast::Other).wrong, 0);
    EXPECT_EQ(tally.Figures(Contrast::Capital).occurrences, 0);

    // "kotek" for "kot" adds one run of two letters. They are kept apart from the contrasts, so no
    // contrast gets a mistake for them.
    EXPECT_EQ(tally.Extra().letters, 2);
    EXPECT_EQ(tally.Extra().runs.at("ek"), 1);
}

TEST(SpellingTally, SessionsMergeToTheTallyOfAllTheirAnswers) {
    // The cut after the second pair leaves an ó written for u in both halves, so Merge has to add
    // counts under the same key, 1 + 1, and not just join the lists.
    const std::vector<AnswerPair> first(kSession.begin(), kSession.begin() + 2);
    const std::vector<AnswerPair> second(kSession.begin() + 2, kSession.end());
    SpellingTally merged = spelling::TallyAnswers(first);
    merged.Merge(spelling::TallyAnswers(second));
    EXPECT_EQ(merged.ToJson(), spelling::TallyAnswers(kSession).ToJson());
}

TEST(SpellingTally, WritesOneAnswerAsJson) {
    SpellingTally tally;
    // One letter can count twice: the U is wrong both as ó/u, listed in lower case, and as a
    // capital, where it keeps its case.
    tally.Add("Ul", "ól");
    const std::string json = tally.ToJson();
    // The rz/ż entry follows although the word has no such letters: a contrast without occurrences
    // is still listed.
    EXPECT_TRUE(json.starts_with(
              "{\"answers\":1,\"contrasts\":[{\"contrast\":\"oacute_u\",\"label\":\"ó/u\",\"occurrences\":1,"
              "\"right\":0,\"wrong\":1,\"instead\":[{\"expected\":\"u\",\"written\":\"ó\",\"count\":1}]},"
              "{\"contrast\":\"rz_zdot\""))
        << json;
    EXPECT_NE(json.find("{\"contrast\":\"capital\",\"label\":\"wielka litera na początku\",\"occurrences\":1,"
                        "\"right\":0,\"wrong\":1,\"instead\":[{\"expected\":\"U\",\"written\":\"ó\",\"count\":1}]}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("{\"contrast\":\"other\",\"label\":\"inne litery\",\"occurrences\":1,\"right\":1,"
                        "\"wrong\":0,\"instead\":[]}"),
              std::string::npos)
        << json;
    EXPECT_TRUE(json.ends_with("],\"extra\":{\"letters\":0,\"runs\":[]}}")) << json;
}

TEST(SpellingTally, EscapesWhatThePatientTypedInJson) {
    SpellingTally tally;
    tally.Add("kot", "k\"t\\\x01");
    const std::string json = tally.ToJson();
    // The o was written as a quote; backslash and control character are extra letters.
    EXPECT_NE(json.find("{\"expected\":\"o\",\"written\":\"\\\"\",\"count\":1}"), std::string::npos) << json;
    EXPECT_NE(json.find("{\"written\":\"\\\\\\u0001\",\"count\":1}"), std::string::npos) << json;
}

}  // namespace

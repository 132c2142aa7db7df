/*
 * Checks how the in-memory stream grows, clips and goes through a file, how message boxes are
 * recorded and answered without a user, and how the running program finds its own path. A box is
 * answered by its default button or by an installed handler. The record list, the echo switch and
 * the handler outlive a single test, so the box tests clear the list before they begin and put
 * back what they changed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "sys/Classes.h"
#include "sys/Exceptions.h"
#include "vcl/Dialogs.h"
#include "win/WinApi.h"

namespace {

TEST(MemoryStream, WritesGrowReadsStopAtTheEndAndSeeksClipAtZero) {
    TMemoryStream s;
    s.Write("abcdef", 6);
    EXPECT_EQ(s.Size(), 6);
    // From the end at 6 this lands on 4, so the 8-byte read below gets two bytes; the zeroed
    // buffer supplies the terminator that EXPECT_STREQ needs.
    s.Seek(-2, soFromEnd);
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 8), 2);
    EXPECT_STREQ(buf, "ef");
    EXPECT_EQ(s.Read(buf, 8), 0);
    // 6 - 100 would be negative, so the position stops at 0; Seek returns the position it reached.
    EXPECT_EQ(s.Seek(-100, soFromCurrent), 0);
    s.SetPosition(4);
    s.Write("XYZ", 3);  // overwrites two bytes and grows by one
    EXPECT_EQ(s.Size(), 7);
    EXPECT_EQ(std::string(static_cast<const char*>(s.Memory()), 7), "abcdXYZ");
}

TEST(MemoryStream, SetSizeClipsPositionAndTreatsNegativeAsEmpty) {
    TMemoryStream s;
    s.Write("0123456789", 10);
    // The write left the position at 10; shrinking to 3 has to pull it back to the new end.
    s.SetSize(3);
    EXPECT_EQ(s.Position(), 3);
    s.SetSize(-5);
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
}

TEST(MemoryStream, ReadBufferRaisesWhenShort) {
    TMemoryStream s;
    s.Write("ab", 2);
    s.SetPosition(0);
    char buf[4];
    EXPECT_THROW(s.ReadBuffer(buf, 3), EReadError);
}

TEST(MemoryStream, FilesRoundTripAndAMissingFileRaises) {
    const auto path = std::filesystem::temp_directory_path() / "kw_stream_test.bin";
    TMemoryStream out;
    const unsigned char bytes[] = {0, 1, 2, 255, 0x9C};
    out.Write(bytes, 5);
    out.SaveToFile(AnsiString(path.string()));
    TMemoryStream in;
    in.LoadFromFile(AnsiString(path.string()));
    ASSERT_EQ(in.Size(), 5);
    EXPECT_EQ(std::memcmp(in.Memory(), bytes, 5), 0);
    std::filesystem::remove(path);
    EXPECT_THROW(in.LoadFromFile(AnsiString(path.string())), EFOpenError);
    EXPECT_EQ(in.Size(), 5) << "a failed load keeps the old contents";
    EXPECT_THROW(in.LoadFromFile(AnsiString(std::filesystem::temp_directory_path().string())), EFOpenError)
        << "a folder is not a file";
}

TEST(HeadlessMessageBox, RecordsEveryBoxAndAnswersWithTheDefaultButton) {
    winapi::SetMessageBoxEcho(false);
    winapi::ClearRecordedMessageBoxes();
    struct Case {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
    };
    // MB_DEFBUTTON2 counts by place in the box: it means Cancel beside OK, but No beside Yes, also
    // when Cancel comes third.
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxA(nullptr, "tekst", "!", c.type), c.answer) << c.type;
    ASSERT_EQ(winapi::RecordedMessageBoxes().size(), std::size(cases));
    EXPECT_EQ(winapi::RecordedMessageBoxes()[2].type, MB_OKCANCEL | MB_DEFBUTTON2);
    EXPECT_EQ(winapi::RecordedMessageBoxes()[0].caption, "!");
    winapi::ClearRecordedMessageBoxes();
    winapi::SetMessageBoxEcho(true);
}

TEST(HeadlessMessageBox, AnInstalledHandlerAnswersAndTheEchoGoesToStderrInUtf8) {
    // The echo has to be on for the capture; the tests that switch it off turn it on again at
    // their end.
    winapi::ClearRecordedMessageBoxes();
    testing::internal::CaptureStderr();
    MessageBoxA(nullptr, "Błąd w linii"_a.c_str(), "!", MB_OK);
    const std::string echoed = testing::internal::GetCapturedStderr();
    EXPECT_NE(echoed.find("Błąd w linii"), std::string::npos) << echoed;

    winapi::SetMessageBoxHandler([](const winapi::MessageBoxCall& call) { return call.text == "x" ? IDNO : IDCANCEL; });
    // IDNO proves that the handler answered, as the default of a plain Yes/No box is IDYES.
    EXPECT_EQ(MessageBoxA(nullptr, "x", "", MB_YESNO), IDNO);
    winapi::SetMessageBoxHandler(nullptr);
    // A box answered by the handler is recorded too: one entry from the echo check, one from the
    // handler.
    EXPECT_EQ(winapi::RecordedMessageBoxes().size(), 2u);
    winapi::ClearRecordedMessageBoxes();
}

TEST(HeadlessMessageBox, DialogsNameTheirButtonsAndAnswerWithTheFirst) {
    winapi::SetMessageBoxEcho(false);
    winapi::ClearRecordedMessageBoxes();
    EXPECT_EQ(MessageDlg("Wartość poza zakresem"_a, mtError, TMsgDlgButtons{mbCancel}, 0), mrCancel);
    EXPECT_EQ(MessageDlg("?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0), mrYes);
    ASSERT_EQ(winapi::RecordedMessageBoxes().size(), 2u);
    const winapi::MessageBoxCall& error = winapi::RecordedMessageBoxes()[0];
    EXPECT_EQ(error.caption, "Błąd"_a);
    // The mask keeps the icon bits and leaves the default-button bits out of the comparison.
    EXPECT_EQ(error.type & 0xF0, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(error.buttons, std::vector<int>{IDCANCEL});
    EXPECT_EQ(winapi::RecordedMessageBoxes()[1].buttons, (std::vector<int>{IDYES, IDNO}));
    // The second named button is the default with MB_DEFBUTTON2, as for plain boxes.
    EXPECT_EQ(winapi::DefaultButton({"", "", MB_DEFBUTTON2, {IDYES, IDNO}}), IDNO);
    winapi::ClearRecordedMessageBoxes();
    winapi::SetMessageBoxEcho(true);
}

TEST(ModulePath, NamesTheRunningTestProgram) {
    char buffer[4096];
    const DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    ASSERT_GT(n, 0u);
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(buffer), "/proc/self/exe"));
    char tiny[4];
    EXPECT_EQ(GetModuleFileNameA(nullptr, tiny, sizeof tiny), sizeof tiny) << "truncation reports the buffer size";
    // Three characters of the path and the terminator fill the four bytes.
    EXPECT_EQ(tiny[3], '\0');
}

}  // namespace

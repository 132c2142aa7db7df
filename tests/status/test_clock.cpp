// The answer-time clock: layer rectangles, the picture chosen per step and
// per fraction, and reloading only the layers whose picture changes.

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "StatusFixtures.h"
#include "data/ResDatFile.h"
#include "status/CClockMSz.h"
#include "vcl/ExtCtrls.h"

namespace {

// Gives each test its own package, host panel and clock. The clock is created with the host as
// owner, so the raw pointer stays valid until the host goes.
class ClockTest : public testing::Test {
protected:
    void SetUp() override {
        package = std::make_unique<RESDATFILE>(WriteTempPackage("clock", StatusPackageItems()));
        // Without a readable package the picture checks would fail for the wrong reason, so the
        // set-up stops here.
        ASSERT_EQ(package->Status(), 0);
        host = std::make_unique<TPanel>(nullptr);
        host->SetColor(13871749);
        clock = new CClock(host.get(), package.get());
    }

    // The graphic objects of the layers: a reload replaces the object.
    std::vector<const TGraphic*> Graphics() const {
        // The pointers are compared and never followed, since a reload may already have freed the
        // older object.
        std::vector<const TGraphic*> g;
        for (int i = 0; i < CClock::LayerCount; ++i) g.push_back(clock->Layer(i)->Picture()->Graphic());
        return g;
    }

    // Members are destroyed in reverse order: first the host, and with it the clock, then the
    // package the clock was given. Keep the package declared first.
    std::unique_ptr<RESDATFILE> package;
    std::unique_ptr<TPanel> host;
    CClock* clock = nullptr;
};

TEST(ClockTable, LayerRectanglesAtSide88) {
    struct Case {
        int layer, left, top, width, height;
    };
    // a = 1/6, b = 161/192, c = 31/192 of 88 pixels.
    const Case cases[] = {
        {0, 0, 0, 88, 14},  {1, 0, 73, 88, 15}, {2, 0, 14, 14, 59},  {3, 73, 14, 15, 59},
        {4, 14, 14, 30, 30}, {5, 44, 14, 29, 30}, {6, 14, 44, 30, 29}, {7, 44, 44, 29, 29},
    };
    // The geometry needs no pictures, so the clock gets no package.
    TPanel host(nullptr);
    CClock* clock = new CClock(&host, nullptr);
    clock->SetSize(88);
    EXPECT_EQ(clock->Width(), 88);
    EXPECT_EQ(clock->Height(), 88);
    // Fractions are cut off: 88 / 6 gives 14 and 88 * 161 / 192 gives 73. The widths are
    // differences of such edges, so the layers fill the square exactly: 14 + 30 + 29 + 15 = 88.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        const TImage* image = clock->Layer(c.layer);
        EXPECT_EQ(image->Left(), c.left);
        EXPECT_EQ(image->Top(), c.top);
        EXPECT_EQ(image->Width(), c.width);
        EXPECT_EQ(image->Height(), c.height);
        EXPECT_EQ(image->Parent(), clock);
        EXPECT_TRUE(image->Stretch());
        EXPECT_TRUE(image->Center());
        EXPECT_FALSE(image->AutoSize());
    }
    EXPECT_EQ(clock->BevelOuter(), bvNone);
}

TEST(ClockTable, PictureNumbersPerStep) {
    struct Row {
        int step;
        int numbers[CClock::LayerCount];
    };
    // The quarters take turns. Layer 4 follows the step up to 16 and then keeps 16, layer 6 runs
    // from 16 to 31, layer 7 starts at 31 and layer 5 at 46. Step 60 is special: layer 0 and the
    // four quarters switch to picture 60 together, while layers 1 to 3 stay at 0.
    const Row rows[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},        {1, {0, 0, 0, 0, 1, 0, 0, 0}},
        {15, {0, 0, 0, 0, 15, 0, 0, 0}},      {16, {0, 0, 0, 0, 16, 0, 16, 0}},
        {30, {0, 0, 0, 0, 16, 0, 30, 0}},     {31, {0, 0, 0, 0, 16, 0, 31, 31}},
        {45, {0, 0, 0, 0, 16, 0, 31, 45}},    {46, {0, 0, 0, 0, 16, 46, 31, 46}},
        {49, {0, 0, 0, 0, 16, 49, 31, 49}},   {50, {0, 0, 0, 0, 16, 50, 31, 49}},
        {51, {0, 0, 0, 0, 16, 51, 31, 51}},   {55, {0, 0, 0, 0, 16, 55, 31, 51}},
        {56, {0, 0, 0, 0, 16, 56, 31, 56}},   {59, {0, 0, 0, 0, 16, 59, 31, 56}},
        {60, {60, 0, 0, 0, 60, 60, 60, 60}},
    };
    for (const Row& row : rows)
        for (int layer = 0; layer < CClock::LayerCount; ++layer)
            EXPECT_EQ(CClock::PictureNumber(layer, row.step), row.numbers[layer])
                << "step " << row.step << " layer " << layer;
    // Layer 7 repeats the pictures of 49, 51 and 56 over the later steps.
    for (int step : {52, 53, 54}) EXPECT_EQ(CClock::PictureNumber(7, step), 51);
    for (int step : {57, 58}) EXPECT_EQ(CClock::PictureNumber(7, step), 56);
}

// The name carries the layer and the picture number in two hexadecimal digits, not the step. Step
// 30 is number 16 in layer 4, hence 10, but number 30 in layer 6, hence 1E.
TEST(ClockTable, PictureNames) {
    EXPECT_EQ(CClock::PictureName(0, 0), "std\\clock_0_00.bmp");
    EXPECT_EQ(CClock::PictureName(7, 0), "std\\clock_7_00.bmp");
    EXPECT_EQ(CClock::PictureName(4, 30), "std\\clock_4_10.bmp");
    EXPECT_EQ(CClock::PictureName(6, 30), "std\\clock_6_1E.bmp");
    EXPECT_EQ(CClock::PictureName(0, 60), "std\\clock_0_3C.bmp");
    EXPECT_EQ(CClock::PictureName(3, 60), "std\\clock_3_00.bmp");
    EXPECT_EQ(CClock::PictureName(7, 60), "std\\clock_7_3C.bmp");
}

TEST_F(ClockTest, StepPerFraction) {
    struct Case {
        float x;
        int step;
    };
    // The step is the fraction times 60, rounded: 0.008 gives 0.48 and step 0, 0.009 gives 0.54
    // and step 1. Values outside 0 to 1 are clamped, and a value that is not a number counts as 0.
    const Case cases[] = {
        {0.0f, 0},   {0.008f, 0}, {0.009f, 1}, {0.5f, 30},  {1.0f, 60},
        {1.7f, 60},  {-0.3f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0},
        {0.25f, 15}, {0.99f, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        clock->SetPosition(c.x);
        EXPECT_EQ(clock->Step(), c.step);
        // A position that is not a number would fail both comparisons, so these lines also show
        // that such a value is not kept.
        EXPECT_GE(clock->Position(), 0.0f);
        EXPECT_LE(clock->Position(), 1.0f);
        for (int layer = 0; layer < CClock::LayerCount; ++layer) {
            EXPECT_EQ(clock->LoadedName(layer), CClock::PictureName(layer, c.step));
            EXPECT_EQ(LoadedNumber(clock->Layer(layer)), CClock::PictureNumber(layer, c.step));
        }
    }
}

// No position is set here: the constructor itself starts the clock at the full fraction and loads
// the pictures for it.
TEST_F(ClockTest, StartsAtStepSixtyWithParentColour) {
    EXPECT_EQ(clock->Step(), 60);
    EXPECT_FLOAT_EQ(clock->Position(), 1.0f);
    EXPECT_EQ(LoadedNumber(clock->Layer(0)), 60);
    EXPECT_EQ(LoadedNumber(clock->Layer(1)), 0);
    EXPECT_EQ(clock->Parent(), host.get());
    EXPECT_EQ(clock->Color(), host->Color());
}

TEST_F(ClockTest, OnlyChangedLayersReload) {
    clock->SetPosition(0.0f);
    auto before = Graphics();
    clock->SetPosition(0.0f);
    EXPECT_EQ(Graphics(), before) << "the same position reloads nothing";

    clock->SetPosition(1.0f / 60.0f);  // step 1: only the upper left quarter changes
    auto after = Graphics();
    for (int layer = 0; layer < CClock::LayerCount; ++layer)
        EXPECT_EQ(after[layer] != before[layer], layer == 4) << layer;

    // Steps 50 to 51 in layer 7: 49 -> 51; layer 5 follows the step.
    clock->SetPosition(50.0f / 60.0f);
    // A fresh snapshot is needed, because the jump from step 1 to step 50 has itself replaced
    // several pictures.
    before = Graphics();
    clock->SetPosition(51.0f / 60.0f);
    after = Graphics();
    // Layer 4 stays at 16 and layer 6 at 31 between these steps, so their objects must survive.
    for (int layer = 0; layer < CClock::LayerCount; ++layer)
        EXPECT_EQ(after[layer] != before[layer], layer == 5 || layer == 7) << layer;
}

TEST(ClockPackage, MissingPictureKeepsPreviousAndIsTriedAgain) {
    const AnsiString missing = CClock::PictureName(4, 1);
    RESDATFILE package(WriteTempPackage("clock_missing", StatusPackageItems(missing)));
    TPanel host(nullptr);
    CClock* clock = new CClock(&host, &package);
    // Step 0 fills layer 4 with number 0 first, which gives the missing picture of step 1
    // something to leave in place.
    clock->SetPosition(0.0f);
    ASSERT_EQ(LoadedNumber(clock->Layer(4)), 0);
    clock->SetPosition(1.0f / 60.0f);
    EXPECT_EQ(clock->Step(), 1);
    EXPECT_EQ(LoadedNumber(clock->Layer(4)), 0) << "previous picture stays";
    // The step moves on although the picture does not. The loaded name tells what the layer really
    // shows.
    EXPECT_EQ(clock->LoadedName(4), CClock::PictureName(4, 0));

    // The name stays unloaded, so a later step loads its own picture as usual.
    clock->SetPosition(2.0f / 60.0f);
    EXPECT_EQ(LoadedNumber(clock->Layer(4)), 2);
    EXPECT_EQ(clock->LoadedName(4), CClock::PictureName(4, 2));
}

TEST(ClockPackage, UnreadableBitmapLeavesLayerEmptyButCountsAsLoaded) {
    const AnsiString broken = CClock::PictureName(0, 0);
    RESDATFILE package(WriteTempPackage("clock_broken", StatusPackageItems("", broken)));
    TPanel host(nullptr);
    CClock* clock = new CClock(&host, &package);
    clock->SetPosition(0.0f);
    EXPECT_EQ(LoadedNumber(clock->Layer(0)), -1);
    // Here the item exists but cannot be decoded. Unlike a missing picture, it replaces the old
    // one with nothing, and its name is recorded.
    EXPECT_EQ(clock->LoadedName(0), broken);
    const TGraphic* graphic = clock->Layer(0)->Picture()->Graphic();
    // 0.001 still rounds to step 0, so the wanted name equals the recorded one and the layer is
    // left alone.
    clock->SetPosition(0.001f);
    EXPECT_EQ(clock->Layer(0)->Picture()->Graphic(), graphic) << "not read again";
}

TEST(ClockPackage, EmptyPackageLoadsNothing) {
    RESDATFILE package(WriteTempPackage("clock_empty", {}));
    TPanel host(nullptr);
    CClock* clock = new CClock(&host, &package);
    for (int layer = 0; layer < CClock::LayerCount; ++layer) {
        EXPECT_TRUE(clock->LoadedName(layer).IsEmpty());
        EXPECT_EQ(LoadedNumber(clock->Layer(layer)), -1);
    }
}

TEST(ClockLifetime, OwnerFreesLayersBeforeTheClock) {
    // The layers belong to the clock's owner, which frees them first (last
    // created first); the clock must not free them a second time.
    auto* owner = new TPanel(nullptr);
    CClock* clock = new CClock(owner, nullptr);
    // Owner and parent differ for the layers: they are components of the panel, next to the clock,
    // but child controls of the clock.
    EXPECT_EQ(owner->ComponentCount(), 1 + CClock::LayerCount);
    EXPECT_EQ(clock->ControlCount(), CClock::LayerCount);
    delete owner;  // ASan reports a double free here if the clock got it wrong
    TPanel other(nullptr);
    CClock* alone = new CClock(&other, nullptr);
    delete alone;  // frees its layers, which leave the owner's list
    EXPECT_EQ(other.ComponentCount(), 0);
}

}  // namespace

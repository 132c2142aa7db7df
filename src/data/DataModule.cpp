// Lifecycle of the data module: package, log, random seed, material and the
// resource check; the settings panel it reads from.

#include "data/DataModule.h"

#include <cmath>
#include <cstdlib>

#include "data/ModuleCode.h"
#include "data/PhraseCheck.h"
#include "log/Log.h"
#include "sys/SysUtils.h"
#include "vcl/Controls.h"

namespace {
// Days from the date-time epoch (1899-12-30) to 1970-01-01.
constexpr double kUnixEpochDays = 25569.0;
}  // namespace

TKwelmorData::TKwelmorData(TComponent* owner) : TDataModule(owner) {
    Construct(kw::kPackageFileName, false);
}

TKwelmorData::TKwelmorData(TComponent* owner, const AnsiString& directory) : TDataModule(owner) {
    Construct(directory + kw::kPackageFileName, true);
}

// The panel is not owned and may outlive this module, so it must not keep a notification link to a
// destroyed object.
TKwelmorData::~TKwelmorData() {
    if (panel_) RemoveFreeNotification(panel_);
}

// Shared by both constructors. It opens the package but reads no material: a failed open only sets
// failed_ to -1, which later makes DataCreate skip its work.
void TKwelmorData::Construct(const AnsiString& packagePath, bool prepareLog) {
    failed_ = 0;
    package_ = std::make_unique<RESDATFILE>(packagePath);
    SetName(AnsiString("Data") + kw::kModuleCode);
    // Seconds of the library clock, so that a virtual clock gives a repeatable draw.
    const double seconds = std::floor((static_cast<double>(Now()) - kUnixEpochDays) * 86400.0);
    // A clock at 1970-01-02 00:00 reads 25570, which gives the seed 86400. Modules built within
    // the same second get the same seed.
    SeedRandom(static_cast<unsigned>(static_cast<long long>(seconds)));
    if (package_->Status() != 0) failed_ = -1;
    if (prepareLog) {
        PrepareLogFolder(kw::kLogSource);
        PurgeOldLogs(kw::kLogSource);
    }
    OnCreate = [this](TObject* sender) { DataCreate(sender); };
}

// Seeds the std::rand that Draw in Levels.cpp uses; any other draw in between shifts the order of
// tasks.
void TKwelmorData::SeedRandom(unsigned seed) { std::srand(seed); }

// The lists are emptied first because LoadMaterial appends, so a repeated call does not double the
// phrases. Once failed_ is non-zero, a further call changes nothing.
void TKwelmorData::DataCreate(TObject*) {
    if (failed_ == 0) {
        sounds_.clear();
        pictures_.clear();
        for (QuestTopic& topic : material_) topic.clear();
        failed_ = LoadMaterial(kw::kMaterialEntry) != 0 ? 1 : 0;
    }
    // Tested again because the load above may just have set failed_.
    if (failed_ == 0) CheckResources();
}

int TKwelmorData::LoadMaterial(const AnsiString& name) {
    return ::LoadMaterial(*package_, name, material_, sounds_, pictures_, ReportBadLine);
}

int TKwelmorData::UsablePhraseCount() const {
    int usable = 0;
    for (const QuestTopic& topic : material_)
        for (const SngQuest& phrase : topic) usable += CheckPhrase(phrase).Usable() ? 1 : 0;
    return usable;
}

void TKwelmorData::CheckResources() { LogMissingResources(*package_, sounds_, pictures_); }

// The notification link moves with the pointer: the old panel is released before the new one is
// registered. Null detaches.
void TKwelmorData::SetSettingsPanel(TWinControl* panel) {
    if (panel_ == panel) return;
    if (panel_) RemoveFreeNotification(panel_);
    panel_ = panel;
    if (panel_) FreeNotification(panel_);
}

// Clears the pointer when the panel is destroyed first; otherwise later reads, writes and the
// destructor would use a dead control.
void TKwelmorData::Notification(TComponent* component, TOperation operation) {
    TDataModule::Notification(component, operation);
    if (operation == opRemove && component == panel_) panel_ = nullptr;
}

void TKwelmorData::ReadSettings() {
    ReadSettingsFrom(panel_, settings_);
    // Set after the read, so it overrides whatever the panel gave, and before the log line.
    // SubmitResult compares it with Total: a finish request after two answers keeps no level
    // record.
    settings_.MinTasks = 3;
    WriteLog(kw::kLogSource, "Właściwości: "_a + PropertiesLine(settings_));
}

// UpdateLevel calls this before ClampEdits and ReadSettings, so the record ends up with the level
// the control accepted.
void TKwelmorData::WriteSettings() { WriteSettingsTo(panel_, settings_); }

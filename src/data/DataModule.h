#pragma once
// The data module: the resource package, the exercise material, the settings
// record, the level records and the host callback, one instance per loaded
// module.  Its operations are split over DataModule.cpp (lifecycle),
// Settings.cpp (settings record), Levels.cpp (task selection and level
// progress) and Results.cpp (results and reports).

#include <cstdint>
#include <memory>
#include <vector>

#include "abi/TrnAnswer.h"
#include "abi/TrnResults.h"
#include "data/Material.h"
#include "data/Parlist.h"
#include "data/ResDatFile.h"
#include "data/Results.h"
#include "data/Settings.h"
#include "vcl/Forms.h"

class TWinControl;

class TKwelmorData : public TDataModule {
public:
    // Opens "tbz_Kwelmor.dat" relative to the current folder and leaves the log alone.
    explicit TKwelmorData(TComponent* owner);
    // Opens the package in `directory` (ending in a separator) and prepares the log.
    TKwelmorData(TComponent* owner, const AnsiString& directory);
    ~TKwelmorData() override;

    // OnCreate: loads the phrase list and checks the resources it names.
    void DataCreate(TObject* sender);

    // 0 ready, -1 package not opened, 1 material not loaded.
    std::int32_t Failed() const { return failed_; }

    // Logs the sounds and pictures of the material the package lacks.
    void CheckResources();
    // Appends the phrase list entry `name` of the package to the material,
    // showing the message box of every bad line as it is read; 0 on success,
    // 1 on failure.
    int LoadMaterial(const AnsiString& name);

    // Reseeds the random generator the task choice (and the letter hints) draw from.
    static void SeedRandom(unsigned seed);

    // ---- settings ------------------------------------------------------------
    // The container holding the settings controls (Panel_Kwelmor).  Without
    // one the record keeps its values and the snapshot is empty.
    void SetSettingsPanel(TWinControl* panel);
    TWinControl* SettingsPanel() const { return panel_; }

    // Reads the record from the panel and logs the properties line.
    void ReadSettings();
    // Writes the record back into the panel's controls.
    void WriteSettings();
    static void ClampEdits(TWinControl* container) { ::ClampEdits(container); }
    static void CollectControlValues(TWinControl* container, LPAR& list) { ::CollectControlValues(container, list); }

    const KwelmorSettings& Settings() const { return settings_; }
    KwelmorSettings& Settings() { return settings_; }

    // ---- tasks and levels ----------------------------------------------------
    void StartLevel();
    // 1 with a task copied into `task`, 0 when there is none, -1 for a material set outside 0..3.
    int GetTask(SngQuest& task);
    // 0 after a finish request, -1 for a set or task index out of range, else 1.
    int SubmitResult(SngQuest& task);
    // Grades the current level by the thresholds and writes the new level
    // into the panel; 1.  A level with no counted answer is not graded: its
    // level stays and no mark is set.  The level moves only to a level the
    // chosen set has phrases of, within its control's range, and the mark
    // tells the level actually set ('C' when it could not move).
    int UpdateLevel();
    // Passes over the task handed out now without counting it anywhere (a
    // task the exercise window cannot show, or one the patient skipped): the
    // task's training time left, corrections and replays are taken over, the
    // next task of the run is chosen, and a used-up run closes the level as
    // an answer would.  1 when tasks may follow, 0 when the level is
    // finished, -1 for a set or task index out of range.
    int PassTask(const SngQuest& task);

    // 'N' raised, 'C' kept, 'P' lowered, 0 before the first grading.
    char LevelChangeMark() const { return levelChange_; }
    void ClearLevelChangeMark() { levelChange_ = 0; }

    // ---- results -------------------------------------------------------------
    void SetCallback(TrnResultsCallback callback) { callback_ = callback; }
    void SetHostValues(std::int32_t a, std::int32_t b) {
        hostValue1_ = a;
        hostValue2_ = b;
    }
    void ClearHistory();
    // The summary shown during a pause, the current level counted as closed.
    // Its text fields stay valid until the next summary is built.
    void BuildSummary(TRN_RESULTS& results);
    // The same for the control bar: no score, the answer-time sum undivided, no texts.
    void BuildProgress(TRN_RESULTS& results);
    // Builds the final record, writes the report lines and calls the callback.
    // The counts come from the closed records; the working and pause times
    // from every level of the session, closed, graded or not.
    void FinishSession();
    // The training time setting as a time of day, at most one hour.
    TDateTime TrainingTime() const;

    // ---- every attempt in detail ----------------------------------------------
    // The host's answer callback and the context it gets back; null: none.
    void SetAnswerCallback(TrnAnswerCallback callback, void* context) {
        answerCallback_ = callback;
        answerContext_ = context;
    }
    bool HasAnswerCallback() const { return answerCallback_ != nullptr; }
    // Calls the answer callback with `answer`, synchronously.  An exception
    // it throws stays here: the first of a session is logged, the session
    // goes on.
    void ReportAnswer(const TRN_ANSWER& answer);

    // ---- what the exercise window works on ------------------------------------
    const QuestSet& Material() const { return material_; }
    // The phrases of the material that pass CheckPhrase (a host asks it
    // through GetPackageState).
    int UsablePhraseCount() const;
    RESDATFILE& Package() { return *package_; }
    TrainingLevel& CurrentLevel() { return current_; }
    const TrainingLevel& CurrentLevel() const { return current_; }
    const std::vector<TrainingLevel>& History() const { return history_; }
    const NameList& SoundList() const { return sounds_; }
    const NameList& PictureList() const { return pictures_; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void Construct(const AnsiString& packagePath, bool prepareLog);
    void BuildRecord(TRN_RESULTS& results, SummaryKind kind);
    void KeepLevel();   // appends the current record to the history
    void CloseLevel();  // finishes, keeps and grades the current level
    void ChooseNextTask();  // the next task of the run, at random among those left
    // Whether the set and the task index of the current level are in range.
    bool TaskInRange() const;
    // The training time left, corrections and replays of a task handed back.
    void TakeOver(const SngQuest& task);
    // Counts an answer: correct, wrong or timed out, and its answer time.
    void CountAnswer(const SngQuest& task);
    // After a task handed back: with training time left the next task, and
    // the next level when the run is used up; without, the level closes; 1.
    int MoveOn(bool timeLeft);
    // Whether the chosen set has a phrase of `level`.
    bool HasPhrasesAt(std::int32_t level) const;

    QuestSet material_;
    std::vector<TrainingLevel> history_;
    // The ticks of the empty records dropped from the history's end.
    LevelTicks droppedTicks_;
    TrainingLevel current_;
    std::unique_ptr<RESDATFILE> package_;
    NameList sounds_;
    NameList pictures_;
    KwelmorSettings settings_;
    TrnResultsCallback callback_ = nullptr;
    TrnAnswerCallback answerCallback_ = nullptr;
    void* answerContext_ = nullptr;
    // The answer callback raised during this session (logged once).
    bool answerCallbackRaised_ = false;
    std::int32_t failed_ = 0;
    char levelChange_ = 0;
    // The current record is in the history already (closed, not yet restarted),
    // so a summary must not count it a second time.
    bool currentKept_ = false;
    std::int32_t hostValue1_ = 0;
    std::int32_t hostValue2_ = 0;

    TWinControl* panel_ = nullptr;  // not owned
    // Storage of the record's texts while the host reads them.
    AnsiString propsText_;
    AnsiString scriptText_;
};

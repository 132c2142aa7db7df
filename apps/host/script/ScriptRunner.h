#pragma once
// Runs the steps of a parsed script: the "set" steps on the module's settings
// panel before the session, the others queued on the class library's script
// driver, which delivers them inside the session through the same input path
// as the patient's keys and mouse.
//
// "answer" and "answer wrong" read the task on screen through the module's
// exercise window (GetExerFormAddress, its public Task, CellCount, Given,
// Cursor and State): host and module share the class library, and a scripted
// demonstration or test cannot know the randomly drawn task in advance.  Each
// waits until the window takes an answer (at most two minutes), puts the
// cursor on the first cell to write and types the letters of every cell the
// patient writes, the right ones or a wrong letter for each.
//
// A step that fails inside the session (a control that is not there, an
// answer the window never asks for) drops the steps after it and ends the
// session as Esc would, so what the patient did is kept; Failure says what
// failed and on which line.

#include <QString>
#include <QStringList>
#include <memory>

#include "qt/QtScreenshot.h"
#include "script/ScriptParser.h"

class ModuleHost;
class TInputScript;

class ScriptRunner {
public:
    ScriptRunner(ModuleHost& module, QString outputDir);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // The "set" steps; an error names the line.  Empty on success.
    [[nodiscard]] QString ApplySettings(const hostscript::Script& script);
    // Queues the session's steps, just before the exercise window is shown.
    void Queue(const hostscript::Script& script);

    // The line of the step that ran last, 0 before the first.
    int CurrentLine() const { return currentLine_; }
    // The line of the first step that never began (the session ended before it), or 0.
    int FirstPendingLine() const;
    // Screenshots and dumps that could not be written, once every screenshot
    // taken is written.
    const QStringList& Warnings();
    // The step that failed inside the session and why; empty when none did.
    const QString& Failure() const { return failure_; }
    int FailureLine() const { return failureLine_; }

private:
    void Add(const hostscript::Step& step);
    void Answer(bool right);
    void Click(const QString& name);
    void Screenshot(const QString& name);
    void Dump(const QString& name);
    void EndAsEscape();

    ModuleHost& module_;
    QString outputDir_;
    std::unique_ptr<TInputScript> input_;
    std::vector<int> lines_;  // the line of every queued step, in order
    std::size_t begun_ = 0;   // how many of them began
    int currentLine_ = 0;
    QStringList warnings_;
    QString failure_;
    int failureLine_ = 0;
    PngWriter screenshots_;
};

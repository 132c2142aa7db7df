#pragma once
// A Sandbox is a scratch folder (common/ScratchFolder.h) that also stands in
// for the host program's folder, so the module's log lands in it; message
// boxes are recorded without echo.  Everything is put back when the sandbox
// goes.

#include "common/ScratchFolder.h"
#include "data/ModuleCode.h"
#include "log/Log.h"
#include "win/WinApi.h"

class Sandbox : public ScratchFolder {
public:
    // With `prepareLog` the module's log folder is made at once, as a loaded
    // module would have made it.
    explicit Sandbox(const std::string& tag, bool prepareLog = true) : ScratchFolder(tag)
    {
        SetHostFolderOverride(Dir().string());
        if (prepareLog) PrepareLogFolder(kw::kLogSource);
        winapi::SetMessageBoxEcho(false);
        winapi::ClearRecordedMessageBoxes();
    }
    ~Sandbox()
    {
        winapi::SetMessageBoxEcho(true);
        winapi::ClearRecordedMessageBoxes();
        SetHostFolderOverride("");
    }
};

// The sink through which model loading and generation report progress, messages and, in the
// in-memory output mode, the text of generated files. This class drops every report; a front
// end that shows them derives from it.
#pragma once

#include "Platform.h"

class COutputEvents
{
public:
    virtual ~COutputEvents() = default;

    // One type is being handled.
    virtual void ItemProcessed() {}
    // Number of types about to be handled.
    virtual void SetNrItemsToProcess(int /*count*/) {}
    // A progress or error text; fileName names the file concerned or is empty.
    virtual void Message(bool /*isError*/, CString /*msg*/, CString /*fileName*/) {}
    // Something the run did as asked but whose output will not work as it is; a sink that has
    // no place of its own for it gets it as a message that starts with "Warning: ".
    virtual void Warning(CString msg, CString fileName) { Message(false, "Warning: " + msg, fileName); }
    // The complete text of one generated file (in-memory output mode).
    virtual void CodeGenerated(CString /*fileName*/, CString /*contents*/) {}
};

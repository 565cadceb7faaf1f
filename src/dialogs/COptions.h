// The options dialog's logic: it edits the generator options that the main dialog keeps,
// shows them in an IOptionsView, puts the defaults in on request and takes the controls back
// on OK. A Cancel leaves the values as they are; the main dialog puts back what it kept.
#pragma once

#include "COptionValues.h"
#include "DialogsExport.h"

namespace drevik {

class IOptionsView
{
public:
    virtual ~IOptionsView() = default;
    virtual void ShowValues(const COptionValues& values) = 0;
    virtual COptionValues ReadValues() = 0;
    virtual void MessageBox(const CString& text, const CString& caption) = 0;
};

}  // namespace drevik

class COptions
{
public:
    COptions(drevik::IOptionsView& view, drevik::COptionValues& values) : m_view(view), m_values(values) {}

    // The values a new options dialog holds, and those of its Defaults button.
    static drevik::COptionValues InitialValues();
    static drevik::COptionValues DefaultValues();

    void OnInitDialog() { m_view.ShowValues(m_values); }
    DREVIK_DIALOGS_LOGIC void OnDefaults();
    // Takes the controls into the values; false, with a message and the values unchanged,
    // when the clash prefix is empty (names it prefixes would clash again) or cannot begin a
    // Java identifier.
    DREVIK_DIALOGS_LOGIC bool OnOK();

private:
    drevik::IOptionsView& m_view;
    drevik::COptionValues& m_values;
};

// A dialog with two text fields: it shows the fields' values and takes the edited texts back
// on OK; a Cancel leaves the values as they were. Nothing in the program shows it yet.
#pragma once

#include "Platform.h"

namespace drevik {

class ITypelibPromptView
{
public:
    virtual ~ITypelibPromptView() = default;
    virtual void ShowFields(const CString& first, const CString& second) = 0;
    virtual CString GetFirstField() = 0;
    virtual CString GetSecondField() = 0;
};

}  // namespace drevik

class CTypelibPrompt
{
public:
    explicit CTypelibPrompt(drevik::ITypelibPromptView& view) : m_view(view) {}

    void OnInitDialog() { m_view.ShowFields(m_strFirstField, m_strSecondField); }
    void OnOK()
    {
        m_strFirstField = m_view.GetFirstField();
        m_strSecondField = m_view.GetSecondField();
    }

    CString m_strFirstField;
    CString m_strSecondField;

private:
    drevik::ITypelibPromptView& m_view;
};

// The about box's logic: it shows its caption and text, both from the resource module.
#pragma once

#include "DialogsExport.h"
#include "Platform.h"

class IAboutDlgView
{
public:
    virtual ~IAboutDlgView() = default;
    virtual void ShowText(const CString& caption, const CString& text) = 0;
};

class CAboutDlg
{
public:
    explicit CAboutDlg(IAboutDlgView& view) : m_view(view) {}

    DREVIK_DIALOGS_LOGIC void OnInitDialog();

private:
    IAboutDlgView& m_view;
};

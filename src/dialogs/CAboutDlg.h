// The about box's logic: it shows its caption and text, both from the resource module.
#pragma once

#include "DialogsExport.h"
#include "Platform.h"

namespace drevik {

class IAboutDlgView
{
public:
    virtual ~IAboutDlgView() = default;
    virtual void ShowText(const CString& caption, const CString& text) = 0;
};

}  // namespace drevik

class CAboutDlg
{
public:
    explicit CAboutDlg(drevik::IAboutDlgView& view) : m_view(view) {}

    DREVIK_DIALOGS_LOGIC void OnInitDialog();

private:
    drevik::IAboutDlgView& m_view;
};

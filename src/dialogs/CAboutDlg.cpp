/*
 * Puts the about box's caption and text, loaded from the resource module, into its view when the
 * dialog starts.
 */
#include "CAboutDlg.h"

void CAboutDlg::OnInitDialog()
{
    CString caption;
    CString text;
    caption.LoadString(10033);
    text.LoadString(10034);
    m_view.ShowText(caption, text);
}

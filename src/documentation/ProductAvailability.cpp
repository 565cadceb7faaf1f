// The availability sentence of a library's product code.
#include "CDatabaseDoc.h"

#include "CStringUtil.h"
#include "DocProductData.h"

CString CDatabaseDoc::GetProductAvailability(int code)
{
    if (m_arrEditions.IsEmpty())
        for (const char* sentence : DocProductData::kEditionSentences)
            m_arrEditions.Add(sentence);
    if (m_arrExtensions.IsEmpty())
        for (const char* sentence : DocProductData::kExtensionSentences)
            m_arrExtensions.Add(sentence);

    // The last decimal digit names the editions, the digits before it the extension.
    const int edition = code % 10;
    const int extension = code / 10;
    CString result;
    if (edition >= 1 && edition - 1 < m_arrEditions.GetSize())
        result = "Available with " + m_arrEditions[edition - 1];
    if (extension >= 1 && extension - 1 < m_arrExtensions.GetSize())
        result += " Requires " + m_arrExtensions[extension - 1];
    return CStringUtil::Trim(result);
}

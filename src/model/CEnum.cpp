/*
 * Reads an enumeration's constants from its type information into parallel arrays of names,
 * documentation strings and int values. It owns the CString objects and the values array, and the
 * destructor frees them.
 */
#include "CEnum.h"

#include "ClashRules.h"
#include "ModelText.h"

CEnum::CEnum() = default;

CEnum::~CEnum()
{
    // Each entry is a heap CString, so it is deleted before the array is emptied.
    for (int i = 0; i < m_arrNames.GetSize(); ++i)
        delete static_cast<CString*>(m_arrNames.GetAt(i));
    for (int i = 0; i < m_arrDocs.GetSize(); ++i)
        delete static_cast<CString*>(m_arrDocs.GetAt(i));
    delete[] m_pValues;
    m_arrNames.RemoveAll();
    m_arrDocs.RemoveAll();
}

const CString& CEnum::GetConstantName(INT_PTR index) const
{
    return *static_cast<const CString*>(m_arrNames.GetAt(static_cast<int>(index)));
}

const CString& CEnum::GetConstantDoc(INT_PTR index) const
{
    return *static_cast<const CString*>(m_arrDocs.GetAt(static_cast<int>(index)));
}

void CEnum::Init(ITypeInfo* typeInfo)
{
    CType::Init(typeInfo);
    if (m_bReadFailed)
        return;
    const int count = m_pTypeAttr->cVars;
    // Allocates at least one element even when there are no constants; the elements start at zero.
    m_pValues = new int[count > 0 ? count : 1]();

    for (int i = 0; i < count; ++i) {
        // A constant whose description cannot be read is left out; names, documentation
        // strings and values stay at the same index.
        VARDESC* varDesc = nullptr;
        if (FAILED(m_pTypeInfo->GetVarDesc(static_cast<UINT>(i), &varDesc)) || varDesc == nullptr)
            continue;
        BSTR name = nullptr;
        UINT nameCount = 0;
        if (FAILED(m_pTypeInfo->GetNames(varDesc->memid, &name, 1, &nameCount)) || nameCount == 0)
            name = nullptr;
        BSTR doc = nullptr;
        if (FAILED(m_pTypeInfo->GetDocumentation(varDesc->memid, nullptr, &doc, nullptr, nullptr)))
            doc = nullptr;

        auto* nameText = new CString(BstrText(name));
        AvoidJavaNameClash(*nameText);
        // If constant 1 cannot be read, constant 2 goes to slot 1, so its value is stored at slot
        // and not at i.
        const int slot = m_arrNames.Add(nameText);
        m_arrDocs.Add(new CString(doc));
        // Values of other types than VT_I4 keep 0.
        const VARIANT* value = varDesc->varkind == VAR_CONST ? varDesc->lpvarValue : nullptr;
        if (value != nullptr && value->vt == VT_I4)
            m_pValues[slot] = value->lVal;

        // SysFreeString accepts null, which covers a name or doc that failed to load.
        SysFreeString(name);
        SysFreeString(doc);
        // The value is read through varDesc, so the description is released only after it.
        m_pTypeInfo->ReleaseVarDesc(varDesc);
    }
    ReleaseTypeInfo();
}

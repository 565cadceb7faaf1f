/*
 * Reads a record: after the shared base read, it makes one CParameter per readable field, which
 * the record owns and deletes in its destructor. It then settles the record's byte size,
 * preferring the element size the platform gives for a one-element VT_RECORD SAFEARRAY over the
 * attributes' instance size, and finally gives the type information back.
 */
#include "CStruct.h"

#include "CParameter.h"

CStruct::CStruct() = default;

CStruct::~CStruct()
{
    for (int i = 0; i < m_arrFields.GetSize(); ++i)
        delete GetField(i);
    m_arrFields.RemoveAll();
}

CParameter* CStruct::GetField(INT_PTR index) const
{
    return static_cast<CParameter*>(m_arrFields.GetAt(static_cast<int>(index)));
}

void CStruct::Init(ITypeInfo* typeInfo)
{
    CType::Init(typeInfo);
    // The base has already released the type information here, so nothing may be read.
    if (m_bReadFailed)
        return;

    const int count = m_pTypeAttr->cVars;
    for (int i = 0; i < count; ++i) {
        CString fieldName;
        VARDESC* varDesc = ReadVariable(i, &fieldName);
        // An unreadable field is skipped, so field indexes can differ from variable indexes.
        if (varDesc == nullptr)
            continue;
        m_arrFields.Add(new CParameter(&varDesc->elemdescVar, fieldName.str(), false, m_pTypeInfo));
        // The parameter keeps no pointer into the description, so it is released at once.
        m_pTypeInfo->ReleaseVarDesc(varDesc);
    }

    // The platform's record information knows the size; the attributes' instance size is the
    // fallback.
    m_nSize = static_cast<int>(m_pTypeAttr->cbSizeInstance);
    GUID libId{};
    GUID guid{};
    IRecordInfo* recordInfo = nullptr;
    if (UuidFromStringA(reinterpret_cast<RPC_CSTR>(const_cast<char*>(m_strLibId.GetString())), &libId)
            == RPC_S_OK
        && UuidFromStringA(reinterpret_cast<RPC_CSTR>(const_cast<char*>(m_strGuid.GetString())), &guid)
               == RPC_S_OK
        && SUCCEEDED(GetRecordInfoFromGuids(libId, static_cast<ULONG>(m_nLibMajor),
                                            static_cast<ULONG>(m_nLibMinor), 0, guid, &recordInfo))
        && recordInfo != nullptr) {
        SAFEARRAYBOUND bound{1, 0};
        // The array's cbElements is the size the record information reports for one record.
        SAFEARRAY* array = SafeArrayCreateEx(VT_RECORD, 1, &bound, recordInfo);
        if (array != nullptr) {
            m_nSize = static_cast<int>(array->cbElements);
            SafeArrayDestroy(array);
        }
        recordInfo->Release();
    }
    ReleaseTypeInfo();
}

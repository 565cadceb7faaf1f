// Record information (a record's size) and the SAFEARRAY of records made from it.
#include "TypeLib.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Keeps only a record's size. It answers GetSize and reference counting, and it deletes itself
// when Release brings the count, which starts at one, to zero.
class RecordInfo final : public IRecordInfo
{
public:
    explicit RecordInfo(ULONG size) : m_size(size) {}
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT GetSize(ULONG* pcbSize) override
    {
        if (!pcbSize)
            return E_INVALIDARG;
        *pcbSize = m_size;
        return S_OK;
    }

private:
    ULONG m_size;
    ULONG m_refs = 1;
};

// A SAFEARRAY with the record information it holds, kept just before it as on Windows.
struct RecordArray {
    IRecordInfo* record;
    // Must stay the last member: the SAFEARRAY's bound array runs past the struct for every
    // dimension after the first.
    SAFEARRAY array;
};

// Limits on the dimension count and on the element count and data bytes, checked before anything
// is allocated.
constexpr UINT kMaxDims = 64;
constexpr std::size_t kMaxDataBytes = 64u * 1024 * 1024;

}  // namespace

// Reads the type's attributes only to check that it is a record and to take its instance size. Any
// other kind gives E_INVALIDARG and leaves *ppRecInfo null. The caller owns the single reference
// returned.
HRESULT GetRecordInfoFromTypeInfo(ITypeInfo* pTypeInfo, IRecordInfo** ppRecInfo)
{
    if (!pTypeInfo || !ppRecInfo)
        return E_INVALIDARG;
    *ppRecInfo = nullptr;
    TYPEATTR* attr = nullptr;
    HRESULT hr = pTypeInfo->GetTypeAttr(&attr);
    if (FAILED(hr))
        return hr;
    const bool record = attr->typekind == TKIND_RECORD;
    const ULONG size = attr->cbSizeInstance;
    pTypeInfo->ReleaseTypeAttr(attr);
    if (!record)
        return E_INVALIDARG;
    *ppRecInfo = new RecordInfo(size);
    return S_OK;
}

HRESULT GetRecordInfoFromGuids(const GUID& rGuidTypeLib, ULONG uVerMajor, ULONG uVerMinor, LCID lcid,
                               const GUID& rGuidTypeInfo, IRecordInfo** ppRecInfo)
{
    if (!ppRecInfo)
        return E_INVALIDARG;
    *ppRecInfo = nullptr;
    // The versions are narrowed to WORD. The library is released once the type info is taken, and
    // the type info once the record info has been made from it.
    ITypeLib* lib = nullptr;
    HRESULT hr =
        LoadRegTypeLib(rGuidTypeLib, static_cast<WORD>(uVerMajor), static_cast<WORD>(uVerMinor), lcid, &lib);
    if (FAILED(hr))
        return hr;
    ITypeInfo* info = nullptr;
    hr = lib->GetTypeInfoOfGuid(rGuidTypeInfo, &info);
    lib->Release();
    if (FAILED(hr))
        return hr;
    hr = GetRecordInfoFromTypeInfo(info, ppRecInfo);
    info->Release();
    return hr;
}

SAFEARRAY* SafeArrayCreateEx(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound, void* pvExtra)
{
    // Only record arrays are made. Any other vt, a null record info, null bounds, zero dimensions
    // or more than kMaxDims dimensions gives null.
    if (vt != VT_RECORD || !pvExtra || cDims == 0 || cDims > kMaxDims || !rgsabound)
        return nullptr;
    auto* record = static_cast<IRecordInfo*>(pvExtra);
    ULONG size = 0;
    if (FAILED(record->GetSize(&size)))
        return nullptr;
    // After every multiply, count is kept within kMaxDataBytes, so the product cannot overflow;
    // count times size is then checked against the same limit. Example: bounds 1024 and 1024 with
    // size 100 give a count of 1048576, which is allowed, but 1048576 > 67108864 / 100, so the
    // result is null.
    std::size_t count = 1;
    for (UINT i = 0; i < cDims; ++i) {
        count *= rgsabound[i].cElements;
        if (count > kMaxDataBytes)
            return nullptr;
    }
    if (size != 0 && count > kMaxDataBytes / size)
        return nullptr;

    // RecordArray already holds one bound, so space is added for cDims - 1 more; calloc leaves the
    // locks and the record pointer zero.
    const std::size_t bytes = sizeof(RecordArray) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
    void* block = std::calloc(1, bytes);
    if (!block)
        return nullptr;
    auto* holder = new (block) RecordArray{};
    SAFEARRAY* array = &holder->array;
    array->cDims = static_cast<USHORT>(cDims);
    array->fFeatures = FADF_RECORD;
    array->cbElements = size;
    // A zero bound makes count 0, and a one-byte buffer is still requested so that pvData is set.
    array->pvData = std::calloc(count ? count * size : 1, 1);
    if (!array->pvData) {
        std::free(block);
        return nullptr;
    }
    // Bounds are stored last dimension first, as on Windows.
    for (UINT i = 0; i < cDims; ++i)
        array->rgsabound[i] = rgsabound[cDims - 1 - i];
    // The array keeps its own reference to the record info, which SafeArrayDestroy releases.
    record->AddRef();
    holder->record = record;
    return array;
}

// Null is accepted. An array without FADF_RECORD is refused, because the holder is found by
// stepping back from the SAFEARRAY to the RecordArray that SafeArrayCreateEx wrapped it in.
HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
    if (!psa)
        return S_OK;
    if (!(psa->fFeatures & FADF_RECORD))
        return E_INVALIDARG;
    auto* holder =
        reinterpret_cast<RecordArray*>(reinterpret_cast<char*>(psa) - offsetof(RecordArray, array));
    if (holder->record)
        holder->record->Release();
    std::free(psa->pvData);
    std::free(holder);
    return S_OK;
}

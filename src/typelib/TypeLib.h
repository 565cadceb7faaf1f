// Type-information services: the OLE Automation type-library API (LoadTypeLib, ITypeLib,
// ITypeInfo, registration, record sizes) implemented by our own reader of MSFT and SLTG type
// libraries, bare or as TYPELIB resources of PE files.
//
// Callers use it as they would on Windows:
//   ITypeLib* lib = nullptr;
//   if (SUCCEEDED(LoadTypeLib(path, &lib))) { ...; lib->Release(); }
// Every call reports failure through its HRESULT; nothing here throws.
//
// Lifetime: a loaded library stays loaded for the rest of the process (one per absolute path),
// so every description handed out (TYPEATTR, FUNCDESC, VARDESC, TLIBATTR, the TYPEDESC chains
// and default values inside them) stays valid until the process ends, even after its Release*
// call. AddRef/Release are kept so callers can release as usual; releasing never frees a
// library.
//
// Threads:
//   * Loading is for one thread at a time: LoadTypeLib, LoadRegTypeLib, RegisterTypeLib,
//     QueryPathOfRegTypeLib, and GetRefTypeInfo or GetRecordInfoFromGuids while they may still
//     load an imported library. The model loads every library it needs on one thread.
//   * Once loaded, a library is read-only: ITypeLib/ITypeInfo calls that read (GetTypeAttr,
//     GetFuncDesc, GetVarDesc, GetNames, GetDocumentation, GetRefTypeOfImplType, GetImplTypeFlags,
//     GetIDsOfNames, GetRefTypeInfo of a library already loaded, ...), their Release* calls and
//     AddRef/Release are safe from several threads at once; the one cache behind them (the
//     MEMBERID index of long function lists) locks itself.
//   * Nothing here is safe across processes except what the registry store says of itself.
//
// Dual interfaces (TYPEFLAG_FDUAL) exist in two views, as the Windows loader presents them:
//   * The dispatch view (TKIND_DISPATCH) is what GetTypeInfo, GetTypeInfoOfGuid and every
//     reference (GetRefTypeInfo on an HREFTYPE stored in a library, e.g. a parameter type, a
//     coclass's implemented interface or a derived interface's base) resolve to. Its
//     GetTypeAttr gives cFuncs = every function including the inherited ones (IUnknown,
//     IDispatch, parent interfaces) and cbSizeVft = 7 pointers; GetFuncDesc(i) lists the
//     inherited functions first, each as FUNC_DISPATCH with a trailing [retval] parameter moved
//     to the return type, an HRESULT return otherwise turned into VT_VOID and a trailing [lcid]
//     parameter dropped; GetNames drops the same parameters.
//     A dispinterface that wraps an interface ("dispinterface D { interface I; }") lists I's
//     functions the same way (inherited first, dispatch form); it has no interface view.
//   * The interface view (TKIND_INTERFACE) holds the interface's own functions as stored
//     (FUNC_PUREVIRTUAL, HRESULT returns, all parameters); its GetRefTypeOfImplType(0) is the
//     base interface.
//
// Vtable offsets (FUNCDESC::oVft) and sizes (TYPEATTR::cbSizeVft) count 4-byte slots for every
// library, 64-bit ones included, as a 32-bit process sees them ("7 pointers" above is 28).
//
// GetRefTypeOfImplType(index) by kind:
//   * TKIND_DISPATCH (dual or not): index 0 gives IDispatch, GetImplTypeFlags(0) gives 0.
//     index -1 ((UINT)-1) on a dual gives a handle whose GetRefTypeInfo is the interface view.
//   * TKIND_INTERFACE: index 0 gives the base interface (fails for IUnknown itself). On the
//     interface view of a dual, index -1 gives the dispatch view back.
//   * TKIND_COCLASS: index 0..cImplTypes-1 gives each implemented interface (its dispatch view
//     when dual), GetImplTypeFlags gives IMPLTYPEFLAG_F*.
//   * index -1 on anything that is not part of a dual, and any index out of range, fails with
//     TYPE_E_ELEMENTNOTFOUND. GetImplTypeFlags(-1) on either view of a dual gives 0.
//
// Text: names and documentation strings come back as BSTR (UTF-16), converted from the
// library's code page (Windows-1252 for Western locales and locale 0).
//
// Imported libraries (references to types of other libraries) resolve through: libraries
// already loaded in the process, then the registry store (LIBID, version, locale), then the
// import's file name in the importing library's folder, then the built-in stdole2.tlb beside
// the executable (or the file $DREVIK_STDOLE2 names), which always counts as registered for
// {00020430-0000-0000-C000-000000000046} 2.0.
#pragma once

#include "ComBase.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// ---- identifiers -------------------------------------------------------------------------

using MEMBERID = LONG;
using DISPID = LONG;
using HREFTYPE = DWORD;

constexpr MEMBERID MEMBERID_NIL = -1;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr DISPID DISPID_NEWENUM = -4;

// ---- enumerations ------------------------------------------------------------------------

enum TYPEKIND {
    TKIND_ENUM = 0,
    TKIND_RECORD = 1,
    TKIND_MODULE = 2,
    TKIND_INTERFACE = 3,
    TKIND_DISPATCH = 4,
    TKIND_COCLASS = 5,
    TKIND_ALIAS = 6,
    TKIND_UNION = 7,
    TKIND_MAX = 8
};

enum TYPEFLAGS {
    TYPEFLAG_FAPPOBJECT = 0x1,
    TYPEFLAG_FCANCREATE = 0x2,
    TYPEFLAG_FLICENSED = 0x4,
    TYPEFLAG_FPREDECLID = 0x8,
    TYPEFLAG_FHIDDEN = 0x10,
    TYPEFLAG_FCONTROL = 0x20,
    TYPEFLAG_FDUAL = 0x40,
    TYPEFLAG_FNONEXTENSIBLE = 0x80,
    TYPEFLAG_FOLEAUTOMATION = 0x100,
    TYPEFLAG_FRESTRICTED = 0x200,
    TYPEFLAG_FAGGREGATABLE = 0x400,
    TYPEFLAG_FREPLACEABLE = 0x800,
    TYPEFLAG_FDISPATCHABLE = 0x1000,
    TYPEFLAG_FREVERSEBIND = 0x2000,
    TYPEFLAG_FPROXY = 0x4000
};

enum FUNCKIND : short {
    FUNC_VIRTUAL = 0,
    FUNC_PUREVIRTUAL = 1,
    FUNC_NONVIRTUAL = 2,
    FUNC_STATIC = 3,
    FUNC_DISPATCH = 4
};

enum INVOKEKIND : short {
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8
};

enum CALLCONV : short {
    CC_FASTCALL = 0,
    CC_CDECL = 1,
    CC_MSCPASCAL = 2,
    CC_PASCAL = 2,
    CC_MACPASCAL = 3,
    CC_STDCALL = 4,
    CC_FPFASTCALL = 5,
    CC_SYSCALL = 6,
    CC_MPWCDECL = 7,
    CC_MPWPASCAL = 8,
    CC_MAX = 9
};

enum FUNCFLAGS {
    FUNCFLAG_FRESTRICTED = 0x1,
    FUNCFLAG_FSOURCE = 0x2,
    FUNCFLAG_FBINDABLE = 0x4,
    FUNCFLAG_FREQUESTEDIT = 0x8,
    FUNCFLAG_FDISPLAYBIND = 0x10,
    FUNCFLAG_FDEFAULTBIND = 0x20,
    FUNCFLAG_FHIDDEN = 0x40,
    FUNCFLAG_FUSESGETLASTERROR = 0x80,
    FUNCFLAG_FDEFAULTCOLLELEM = 0x100,
    FUNCFLAG_FUIDEFAULT = 0x200,
    FUNCFLAG_FNONBROWSABLE = 0x400,
    FUNCFLAG_FREPLACEABLE = 0x800,
    FUNCFLAG_FIMMEDIATEBIND = 0x1000
};

enum VARKIND { VAR_PERINSTANCE = 0, VAR_STATIC = 1, VAR_CONST = 2, VAR_DISPATCH = 3 };

enum VARFLAGS {
    VARFLAG_FREADONLY = 0x1,
    VARFLAG_FSOURCE = 0x2,
    VARFLAG_FBINDABLE = 0x4,
    VARFLAG_FREQUESTEDIT = 0x8,
    VARFLAG_FDISPLAYBIND = 0x10,
    VARFLAG_FDEFAULTBIND = 0x20,
    VARFLAG_FHIDDEN = 0x40,
    VARFLAG_FRESTRICTED = 0x80,
    VARFLAG_FDEFAULTCOLLELEM = 0x100,
    VARFLAG_FUIDEFAULT = 0x200,
    VARFLAG_FNONBROWSABLE = 0x400,
    VARFLAG_FREPLACEABLE = 0x800,
    VARFLAG_FIMMEDIATEBIND = 0x1000
};

constexpr int IMPLTYPEFLAG_FDEFAULT = 0x1;
constexpr int IMPLTYPEFLAG_FSOURCE = 0x2;
constexpr int IMPLTYPEFLAG_FRESTRICTED = 0x4;
constexpr int IMPLTYPEFLAG_FDEFAULTVTABLE = 0x8;

constexpr USHORT PARAMFLAG_NONE = 0x0;
constexpr USHORT PARAMFLAG_FIN = 0x1;
constexpr USHORT PARAMFLAG_FOUT = 0x2;
constexpr USHORT PARAMFLAG_FLCID = 0x4;
constexpr USHORT PARAMFLAG_FRETVAL = 0x8;
constexpr USHORT PARAMFLAG_FOPT = 0x10;
constexpr USHORT PARAMFLAG_FHASDEFAULT = 0x20;
constexpr USHORT PARAMFLAG_FHASCUSTDATA = 0x40;

enum LIBFLAGS {
    LIBFLAG_FRESTRICTED = 0x1,
    LIBFLAG_FCONTROL = 0x2,
    LIBFLAG_FHIDDEN = 0x4,
    LIBFLAG_FHASDISKIMAGE = 0x8
};

enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 };

enum REGKIND { REGKIND_DEFAULT = 0, REGKIND_REGISTER = 1, REGKIND_NONE = 2 };

// ---- descriptions ------------------------------------------------------------------------

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

struct ARRAYDESC;

struct TYPEDESC {
    union {
        TYPEDESC* lptdesc;   // VT_PTR, VT_SAFEARRAY: the pointee / element type
        ARRAYDESC* lpadesc;  // VT_CARRAY
        HREFTYPE hreftype;   // VT_USERDEFINED: pass to ITypeInfo::GetRefTypeInfo
    };
    VARTYPE vt;
};

struct ARRAYDESC {
    TYPEDESC tdescElem;
    USHORT cDims;
    SAFEARRAYBOUND rgbounds[1];  // cDims entries are allocated
};

struct PARAMDESCEX {
    ULONG cBytes;
    VARIANT varDefaultValue;
};

struct PARAMDESC {
    PARAMDESCEX* pparamdescex;  // set when wParamFlags holds PARAMFLAG_FHASDEFAULT
    USHORT wParamFlags;
};

struct IDLDESC {
    std::uintptr_t dwReserved;
    USHORT wIDLFlags;
};

struct ELEMDESC {
    TYPEDESC tdesc;
    union {
        IDLDESC idldesc;
        PARAMDESC paramdesc;
    };
};

struct TYPEATTR {
    GUID guid;
    LCID lcid;
    DWORD dwReserved;
    MEMBERID memidConstructor;
    MEMBERID memidDestructor;
    OLECHAR* lpstrSchema;
    ULONG cbSizeInstance;
    TYPEKIND typekind;
    WORD cFuncs;
    WORD cVars;
    WORD cImplTypes;
    WORD cbSizeVft;
    WORD cbAlignment;
    WORD wTypeFlags;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    TYPEDESC tdescAlias;  // TKIND_ALIAS: the aliased type
    IDLDESC idldescType;
};

// (The numbers stand together, the kinds among them two bytes wide, so that the very many
// descriptions a library holds take no more memory than they need.)
struct FUNCDESC {
    MEMBERID memid;
    FUNCKIND funckind;
    INVOKEKIND invkind;
    CALLCONV callconv;
    short cParams;
    short cParamsOpt;  // -1: the last parameter is a vararg SAFEARRAY
    short oVft;
    short cScodes;
    WORD wFuncFlags;
    SCODE* lprgscode;
    ELEMDESC* lprgelemdescParam;  // cParams entries
    ELEMDESC elemdescFunc;        // return type
};

struct VARDESC {
    MEMBERID memid;
    OLECHAR* lpstrSchema;
    union {
        ULONG oInst;          // VAR_PERINSTANCE: offset inside the record
        VARIANT* lpvarValue;  // VAR_CONST: the value
    };
    ELEMDESC elemdescVar;
    WORD wVarFlags;
    VARKIND varkind;
};

struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};

// ---- interfaces --------------------------------------------------------------------------

class ITypeInfo;

class ITypeLib
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    virtual UINT GetTypeInfoCount() = 0;
    virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) = 0;
    virtual HRESULT GetTypeInfoOfGuid(const GUID& guid, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) = 0;
    virtual void ReleaseTLibAttr(TLIBATTR* pTLibAttr) = 0;
    // index -1 (MEMBERID_NIL) describes the library itself. Any out pointer may be null.
    virtual HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                     BSTR* pBstrHelpFile) = 0;

protected:
    virtual ~ITypeLib() = default;
};

class ITypeInfo
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    virtual HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) = 0;
    virtual void ReleaseTypeAttr(TYPEATTR* pTypeAttr) = 0;
    virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) = 0;
    virtual void ReleaseFuncDesc(FUNCDESC* pFuncDesc) = 0;
    virtual HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) = 0;
    virtual void ReleaseVarDesc(VARDESC* pVarDesc) = 0;
    // Member name first, then the parameter names. The value parameter of a property
    // setter (put/putref) has no stored name and is not returned, as on Windows.
    virtual HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) = 0;
    virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) = 0;
    virtual HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) = 0;
    virtual HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) = 0;
    // memid MEMBERID_NIL describes the type itself. Any out pointer may be null.
    virtual HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString,
                                     DWORD* pdwHelpContext, BSTR* pBstrHelpFile) = 0;
    // Module functions: DLL name and entry name or ordinal.
    virtual HRESULT GetDllEntry(MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName, BSTR* pBstrName,
                                WORD* pwOrdinal) = 0;
    virtual HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) = 0;
    // A member's texts as UTF-8 in one call, for callers that want them so: its name and
    // documentation string as GetDocumentation gives them, and the names that GetNames gives
    // after the member's own, at most cMaxParams (*pcParams tells how many). A text that
    // cannot be given is empty. The views stay valid as long as the type information; the
    // default, for type information that keeps no UTF-8 texts, converts GetDocumentation's
    // and GetNames's and keeps them until the thread's next call.
    virtual HRESULT GetMemberTexts(MEMBERID memid, std::string_view* pName, std::string_view* pDoc,
                                   std::string_view* rgParamNames, UINT cMaxParams, UINT* pcParams);

protected:
    virtual ~ITypeInfo() = default;
};

class IRecordInfo
{
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT GetSize(ULONG* pcbSize) = 0;

protected:
    virtual ~IRecordInfo() = default;
};

// ---- loading and registration ------------------------------------------------------------

// Loads a bare MSFT/SLTG file or the TYPELIB resource of a PE file; "file\N" selects
// resource N (default 1). Relative paths are taken from the current directory.
HRESULT LoadTypeLib(const OLECHAR* szFile, ITypeLib** pptlib);
HRESULT LoadTypeLibEx(const OLECHAR* szFile, REGKIND regkind, ITypeLib** pptlib);
// Loads the library registered for LIBID/version/locale (see QueryPathOfRegTypeLib).
HRESULT LoadRegTypeLib(const GUID& rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid, ITypeLib** pptlib);
// Records the library's path in the registry store under
// HKEY_CLASSES_ROOT\TypeLib\{LIBID}\major.minor\lcid\win32 (win64 for 64-bit libraries).
HRESULT RegisterTypeLib(ITypeLib* ptlib, const OLECHAR* szFullPath, const OLECHAR* szHelpDir);
// The registered path for LIBID and version, with the usual fallbacks: the highest minor
// version of that major when the exact one is missing, then locale lcid, its primary language,
// 0. stdole2 2.0 always resolves to the built-in stdole2.tlb.
HRESULT QueryPathOfRegTypeLib(const GUID& guid, WORD wMaj, WORD wMin, LCID lcid, BSTR* lpbstrPathName);

// Record information for the record typeGuid of the registered library libid.
HRESULT GetRecordInfoFromGuids(const GUID& rGuidTypeLib, ULONG uVerMajor, ULONG uVerMinor, LCID lcid,
                               const GUID& rGuidTypeInfo, IRecordInfo** ppRecInfo);
HRESULT GetRecordInfoFromTypeInfo(ITypeInfo* pTypeInfo, IRecordInfo** ppRecInfo);

// ---- SAFEARRAY (only what record sizes need) ---------------------------------------------

constexpr USHORT FADF_RECORD = 0x20;

struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
};

// vt VT_RECORD with pvExtra an IRecordInfo*: cbElements is the record's size.
SAFEARRAY* SafeArrayCreateEx(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound, void* pvExtra);
HRESULT SafeArrayDestroy(SAFEARRAY* psa);

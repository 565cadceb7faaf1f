// Shared set-up of the parameter and member tests: the map_params fixture library loaded and
// registered with a Java package, look-ups of its types and functions by name, and the option
// state put back after every test.
#pragma once

#include "CLibrary.h"
#include "CType.h"
#include "LibraryRegistration.h"
#include "OptionState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace mapping_test {

namespace fs = std::filesystem;

inline std::string Text(const CString& text)
{
    return std::string(static_cast<const char*>(text));
}

// The option state of the process, saved and put back whole.
struct SavedOptions {
    bool arraysAsObjects = g_bArraysAsObjects;
    bool treatInStarAsIn = g_bTreatInStarAsIn;
    bool lowerCaseMemberNames = g_bLowerCaseMemberNames;
    bool attemptNonDual = g_bAttemptNonDual;
    bool idispatchOnly = g_bIDispatchOnly;
    bool interactiveMode = g_bInteractiveMode;
    bool promptForTypeLibraries = g_bPromptForTypeLibraries;
    bool paramDirectionWarned = g_bParamDirectionWarned;
    CString clashPrefix = g_strClashPrefix;

    void Restore() const
    {
        g_bArraysAsObjects = arraysAsObjects;
        g_bTreatInStarAsIn = treatInStarAsIn;
        g_bLowerCaseMemberNames = lowerCaseMemberNames;
        g_bAttemptNonDual = attemptNonDual;
        g_bIDispatchOnly = idispatchOnly;
        g_bInteractiveMode = interactiveMode;
        g_bPromptForTypeLibraries = promptForTypeLibraries;
        g_bParamDirectionWarned = paramDirectionWarned;
        g_strClashPrefix = clashPrefix;
    }
};

class MappingFixture : public ::testing::Test
{
protected:
    static constexpr const char* kPackage = "geo";

    void SetUp() override
    {
        // The generator's defaults, as every run starts with them.
        g_bArraysAsObjects = false;
        g_bTreatInStarAsIn = false;
        g_bLowerCaseMemberNames = true;
        g_bAttemptNonDual = true;
        g_bIDispatchOnly = false;
        g_bInteractiveMode = false;
        g_bParamDirectionWarned = true;
        g_strClashPrefix = "zz_";

        m_strPath = CString(drevik::test::Fixture("map_params").string());
        Register(kPackage);

        BSTR path = m_strPath.AllocSysString();
        const HRESULT hr = LoadTypeLib(path, &m_pLib);
        SysFreeString(path);
        ASSERT_TRUE(SUCCEEDED(hr)) << "cannot load " << Text(m_strPath);
    }

    void TearDown() override
    {
        ClearTypeRegistries();
        for (ITypeInfo* info : m_held)
            info->Release();
        for (ITypeLib* lib : m_libs)
            lib->Release();
        if (m_pLib != nullptr)
            m_pLib->Release();
        m_saved.Restore();
    }

    // Registers the fixture library with a Java package, which maps its types to Java.
    void Register(const char* package) { CLibrary::SetLibraryPackage(m_strPath, package); }

    // Takes the fixture library's mapping away: outside the user's mapping and, in interactive
    // mode without prompting, not mapped at all.
    void Unmap()
    {
        g_mapLibIdToPackage.RemoveKey(CLibrary::RegisterTypeLibrary(m_strPath));
        g_bInteractiveMode = true;
        g_bPromptForTypeLibraries = false;
    }

    // Another fixture library, loaded (not registered); the fixture keeps it until the end.
    ITypeLib* Library(const char* fixture)
    {
        BSTR path = CString(drevik::test::Fixture(fixture).string()).AllocSysString();
        ITypeLib* lib = nullptr;
        const HRESULT hr = LoadTypeLib(path, &lib);
        SysFreeString(path);
        if (FAILED(hr)) {
            ADD_FAILURE() << "cannot load " << fixture;
            return nullptr;
        }
        m_libs.push_back(lib);
        return lib;
    }

    // The type with that name of the mapping library, or of another; the fixture keeps it
    // until the end.
    ITypeInfo* Type(const char* name, ITypeLib* library = nullptr)
    {
        ITypeLib* lib = library != nullptr ? library : m_pLib;
        for (UINT i = 0; lib != nullptr && i < lib->GetTypeInfoCount(); ++i) {
            BSTR typeName = nullptr;
            lib->GetDocumentation(static_cast<INT>(i), &typeName, nullptr, nullptr, nullptr);
            const bool found = Text(CString(typeName)) == name;
            SysFreeString(typeName);
            ITypeInfo* info = nullptr;
            if (found && SUCCEEDED(lib->GetTypeInfo(i, &info))) {
                m_held.push_back(info);
                return info;
            }
        }
        ADD_FAILURE() << "no type " << name;
        return nullptr;
    }

    // The function of the type with that name; descriptions stay valid while the process runs.
    static FUNCDESC* Function(ITypeInfo* info, const char* name, INVOKEKIND kind = INVOKE_FUNC)
    {
        return Find<FUNCDESC>(info, name, &TYPEATTR::cFuncs, &ITypeInfo::GetFuncDesc,
                              [kind](const FUNCDESC* desc) { return desc->invkind == kind; });
    }

    // The variable of the type with that name.
    static VARDESC* Variable(ITypeInfo* info, const char* name)
    {
        return Find<VARDESC>(info, name, &TYPEATTR::cVars, &ITypeInfo::GetVarDesc,
                             [](const VARDESC*) { return true; });
    }

    CString m_strPath;
    ITypeLib* m_pLib = nullptr;

private:
    template <class DESC, class Accept>
    static DESC* Find(ITypeInfo* info, const char* name, WORD TYPEATTR::*count,
                      HRESULT (ITypeInfo::*get)(UINT, DESC**), Accept accept)
    {
        TYPEATTR* attr = nullptr;
        if (info == nullptr || FAILED(info->GetTypeAttr(&attr)))
            return nullptr;
        DESC* result = nullptr;
        for (UINT i = 0; result == nullptr && i < attr->*count; ++i) {
            DESC* desc = nullptr;
            if (FAILED((info->*get)(i, &desc)))
                continue;
            BSTR descName = nullptr;
            info->GetDocumentation(desc->memid, &descName, nullptr, nullptr, nullptr);
            if (Text(CString(descName)) == name && accept(desc))
                result = desc;
            SysFreeString(descName);
        }
        info->ReleaseTypeAttr(attr);
        if (result == nullptr)
            ADD_FAILURE() << "no member " << name;
        return result;
    }

    SavedOptions m_saved;
    drevik::test::TempDir m_temp;
    drevik::test::ScopedEnv m_registry{"WEMBREL_REGISTRY", (m_temp / "registry.reg").string()};
    std::vector<ITypeInfo*> m_held;
    std::vector<ITypeLib*> m_libs;
};

}  // namespace mapping_test

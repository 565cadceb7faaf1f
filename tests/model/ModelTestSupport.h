// Shared set-up of the model tests: the generator's option defaults, a registry file of the
// test's own, empty registrations and registries around every test, fixture libraries
// registered and loaded through CLibrary, and look-ups of the model objects by name.
#pragma once

#include "CClass.h"
#include "CEnum.h"
#include "CInterface.h"
#include "CLibrary.h"
#include "CMember.h"
#include "CModule.h"
#include "COutputEvents.h"
#include "CStruct.h"
#include "CType.h"
#include "LibraryRegistration.h"
#include "OptionState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace model_test {

inline std::string Text(const CString& text)
{
    return text.str();
}

// The option values the generator's constructor gives, with the flags it leaves alone off.
inline void SetGeneratorDefaults()
{
    g_bIDispatchOnly = false;
    g_bAttemptNonDual = true;
    g_strClashPrefix = "zz_";
    SetLowerCaseMemberNames(true);
    g_bPromptForTypeLibraries = false;
    g_bInteractiveMode = false;
    g_bArraysAsObjects = false;
    g_bDontGenerateDisp = false;
    g_bDontRenameSameMethods = false;
    g_bTreatInStarAsIn = false;
    SetMakeSerializable(true);
    g_bReuseMethods = false;
    g_bOmitRestrictedMethods = false;
    g_strJavadocDir = "";
    g_bImplementConflictingInterfaces = false;
    g_bAwtForOcxs = false;
    g_bRenameConflictingInterfaceMethods = false;
    SetMakeClsidsPublic(false);
    g_bGenBeanInfo = false;
    g_bParamDirectionWarned = true;
}

// What the command-line start-up sets on top of the defaults.
inline void SetBatchOptions()
{
    SetGeneratorDefaults();
    g_bGenBeanInfo = true;
    g_bRenameConflictingInterfaceMethods = true;
    SetMakeClsidsPublic(true);
    g_bImplementConflictingInterfaces = true;
    g_bAwtForOcxs = true;
    g_bReuseMethods = true;
    g_strClashPrefix = "tovu_";
    g_bOmitRestrictedMethods = true;
}

// Every option variable, saved and put back whole.
struct OptionSnapshot {
    std::vector<bool*> flags{&g_bIDispatchOnly,
                             &g_bLowerCaseMemberNames,
                             &g_bAttemptNonDual,
                             &g_bPromptForTypeLibraries,
                             &g_bArraysAsObjects,
                             &g_bDontGenerateDisp,
                             &g_bDontRenameSameMethods,
                             &g_bImplementConflictingInterfaces,
                             &g_bTreatInStarAsIn,
                             &g_bAwtForOcxs,
                             &g_bMakeSerializable,
                             &g_bReuseMethods,
                             &g_bRenameConflictingInterfaceMethods,
                             &g_bMakeClsidsPublic,
                             &g_bGenBeanInfo,
                             &g_bOmitRestrictedMethods,
                             &g_bInteractiveMode,
                             &g_bParamDirectionWarned};
    std::vector<bool> values;
    CString clashPrefix = g_strClashPrefix;
    CString javadocDir = g_strJavadocDir;
    CString configPath = g_strConfigPath;

    OptionSnapshot()
    {
        for (bool* flag : flags)
            values.push_back(*flag);
    }
    void Restore() const
    {
        for (std::size_t i = 0; i < flags.size(); ++i)
            *flags[i] = values[i];
        g_strClashPrefix = clashPrefix;
        g_strJavadocDir = javadocDir;
        g_strConfigPath = configPath;
    }
};

// Registrations accumulate over a process; each model test starts without any.
inline void ForgetRegistrations()
{
    g_arrLibraryPaths.RemoveAll();
    g_mapLibIdToPath.RemoveAll();
    g_mapLibIdToOutputDir.RemoveAll();
    g_mapLibIdToPackage.RemoveAll();
}

// A sink that writes down every report in order.
class RecordingSink : public COutputEvents
{
public:
    void ItemProcessed() override { events.push_back("ItemProcessed"); }
    void SetNrItemsToProcess(int count) override
    {
        events.push_back("SetNrItemsToProcess " + std::to_string(count));
    }
    void Message(bool isError, CString msg, CString fileName) override
    {
        events.push_back(std::string("Message ") + (isError ? "error " : "") + Text(msg) + "|"
                         + Text(fileName));
    }
    void CodeGenerated(CString fileName, CString) override
    {
        events.push_back("CodeGenerated " + Text(fileName));
    }

    std::vector<std::string> events;
};

class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGeneratorDefaults();
        ForgetRegistrations();
        ClearTypeRegistries();
        LoadResourceModule();
    }

    void TearDown() override
    {
        m_library.reset();
        ClearTypeRegistries();
        ForgetRegistrations();
        m_options.Restore();
    }

    static CString FixturePath(const char* name) { return CString(drevik::test::Fixture(name).string()); }

    // Registers a fixture library with a package and, unless told otherwise, for generation.
    void Register(const char* name, const char* package, bool generate = true)
    {
        CLibrary::SetLibraryPackage(FixturePath(name), package);
        if (generate)
            CLibrary::AddLibraryToGenerate(FixturePath(name), CString(m_temp.path().string()));
    }

    // One loading run as the driver makes it; the loader lives until the test ends.
    HRESULT Load(COutputEvents* events = nullptr)
    {
        m_library = std::make_unique<CLibrary>();
        return m_library->Load(events);
    }

    // The object of that Java name in a registry array; null when there is none.
    template <class T>
    static T* Find(const CObArray& registry, const char* name)
    {
        for (int i = 0; i < registry.GetSize(); ++i) {
            auto* type = static_cast<T*>(registry.GetAt(i));
            if (type != nullptr && type->m_strName == name)
                return type;
        }
        return nullptr;
    }
    static CInterface* Interface(const char* name) { return Find<CInterface>(g_arrInterfaces, name); }
    static CClass* Class(const char* name) { return Find<CClass>(g_arrClasses, name); }

    // The Java names of an interface's members in slot order, "-" for an empty slot.
    static std::vector<std::string> MemberNames(const CInterface* itf)
    {
        std::vector<std::string> names;
        for (int i = 0; i < itf->m_arrMembers.GetSize(); ++i) {
            const CMember* member = itf->GetMember(i);
            names.push_back(member != nullptr ? Text(member->m_strName) : "-");
        }
        return names;
    }

    // The Java names of the members that stand in the interface, in slot order.
    static std::vector<std::string> PresentNames(const CInterface* itf)
    {
        std::vector<std::string> names;
        for (const std::string& name : MemberNames(itf))
            if (name != "-")
                names.push_back(name);
        return names;
    }

    // The names of the interfaces of a coclass array, "null" for an empty entry.
    static std::vector<std::string> InterfaceNames(const CObArray& interfaces)
    {
        std::vector<std::string> names;
        for (int i = 0; i < interfaces.GetSize(); ++i) {
            const auto* itf = static_cast<const CInterface*>(interfaces.GetAt(i));
            names.push_back(itf != nullptr ? Text(itf->m_strName) : "null");
        }
        return names;
    }

    drevik::test::TempDir m_temp;
    drevik::test::ScopedEnv m_registry{"WEMBREL_REGISTRY", (m_temp / "registry.reg").string()};
    OptionSnapshot m_options;
    std::unique_ptr<CLibrary> m_library;

private:
    // The progress message of a load is a string of the satellite resource library.
    static void LoadResourceModule()
    {
        if (AfxGetResourceHandle() == nullptr) {
            const auto dll = drevik::test::BinDir() / "drevikEnglishResourceDll.dll";
            AfxSetResourceHandle(LoadLibraryA(dll.string().c_str()));
        }
    }
};

}  // namespace model_test

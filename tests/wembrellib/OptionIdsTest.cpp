// The option ids of the installed header against the Options enumeration of WembrelLib.tlb,
// read with our reader: a client that sets an option by the name the type library gives must
// reach that option.
#include "TestSupport.h"

#include "GeneratorAutomation.h"
#include "TypeLib.h"

#include <map>

namespace {

using namespace drevik::test;

// Every constant of the enumeration named so, by name.
std::map<std::string, long> EnumConstants(ITypeLib* lib, const std::string& enumName)
{
    // Scans every type of the library by index and keeps the constants of each enumeration whose
    // name matches exactly. If no enumeration matches, the map stays empty and the caller's
    // whole-map comparison fails. A constant name seen twice keeps the last value read.
    std::map<std::string, long> constants;
    for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
        BSTR name = nullptr;
        TYPEKIND kind{};
        if (FAILED(lib->GetDocumentation(static_cast<INT>(i), &name, nullptr, nullptr, nullptr))
            || FAILED(lib->GetTypeInfoType(i, &kind)))
            continue;
        // The kind and name are decided before GetTypeInfo, so only the wanted enumeration is
        // opened. The name is freed on both paths, right after the comparison.
        const bool wanted = kind == TKIND_ENUM && BstrToUtf8(name) == enumName;
        SysFreeString(name);
        ITypeInfo* info = nullptr;
        if (!wanted || FAILED(lib->GetTypeInfo(i, &info)))
            continue;
        TYPEATTR* attr = nullptr;
        EXPECT_EQ(S_OK, info->GetTypeAttr(&attr));
        // When GetTypeAttr fails, the expectation records it, attr stays null and no constants are
        // read from this type.
        for (UINT v = 0; attr && v < attr->cVars; ++v) {
            VARDESC* var = nullptr;
            if (FAILED(info->GetVarDesc(v, &var)))
                continue;
            BSTR constant = nullptr;
            info->GetDocumentation(var->memid, &constant, nullptr, nullptr, nullptr);
            // Each option constant is expected to be a VT_I4, so that lVal holds its value.
            EXPECT_EQ(VT_I4, var->lpvarValue->vt);
            constants[BstrToUtf8(constant)] = var->lpvarValue->lVal;
            SysFreeString(constant);
            // Every VARDESC taken by GetVarDesc is handed back before the next index.
            info->ReleaseVarDesc(var);
        }
        if (attr)
            info->ReleaseTypeAttr(attr);
        info->Release();
    }
    return constants;
}

TEST(OptionIds, OfTheInstalledHeaderAreThoseOfTheTypeLibrary)
{
    IsolatedEnvironment environment;
    const std::u16string path = Utf8ToUtf16((BinDir() / "WembrelLib.tlb").string());
    ITypeLib* lib = nullptr;
    // The test stops here if the library does not load, since there would be nothing to compare.
    // LoadTypeLib takes the path as UTF-16.
    ASSERT_EQ(S_OK, LoadTypeLib(path.c_str(), &lib));
    const std::map<std::string, long> library = EnumConstants(lib, "Options");
    lib->Release();

    // The header's constants, keyed by the names the type library uses. Comparing the whole maps
    // catches a differing value, a name missing on either side, and an extra constant in the
    // library.
    const std::map<std::string, long> header = {
        {"NewMarshallingCode", NewMarshallingCode},
        {"IDispatchOnly", IDispatchOnly},
        {"ClashPrefix", ClashPrefix},
        {"LowerCaseMemberNames", LowerCaseMemberNames},
        {"AttemptNonDual", AttemptNonDual},
        {"GenerateDeprecatedConstructors", GenerateDeprecatedConstructors},
        {"RetryOnReject", RetryOnReject},
        {"PromptForTypeLibraries", PromptForTypeLibraries},
        {"ArraysAsObjects", ArraysAsObjects},
        {"DontGenerateDisp", DontGenerateDisp},
        {"DontRenameSameMethods", DontRenameSameMethods},
        {"ImplementConflictingInterfaces", ImplementConflictingInterfaces},
        {"DontOverwrite", DontOverwrite},
        {"TreatInStarAsIn", TreatInStarAsIn},
        {"AwtForOcxs", AwtForOcxs},
        {"MakeSerializable", MakeSerializable},
        {"ReuseMethods", ReuseMethods},
        {"RenameConflictingInterfaceMethods", RenameConflictingInterfaceMethods},
        {"MakeClsidsPublic", MakeClsidsPublic},
        {"GenBeanInfo", GenBeanInfo},
        {"OmitRestrictedMethods", OmitRestrictedMethods},
        {"GenerateJavadoc", GenerateJavadoc},
        {"ConfigPath", ConfigPath},
    };
    EXPECT_EQ(header, library);
}

}  // namespace

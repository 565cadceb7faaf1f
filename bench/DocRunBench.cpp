// Documented generation benchmark.
//   doc_run_bench write TYPELIB DIR
//       writes the three documentation databases into DIR with a row for every type and every
//       member of TYPELIB, filed under the keys the Javadoc composition forms: descriptions with
//       help-page links to members and types, remarks, platforms, See-also keys, link tags,
//       examples and the library's availability
//   doc_run_bench run TYPELIB STDOLE OUT [DOCDIR]
//       generates TYPELIB into OUT through the generator object (stdole2 mapped to a package),
//       with documentation from DOCDIR when it is given; prints the seconds of the generation,
//       the peak resident memory of the process and that of the largest child process (the
//       database reader), both in KiB
#include "CDrevikerator.h"
#include "CLibrary.h"
#include "COutputEvents.h"
#include "DocFixtures.h"
#include "DocProductData.h"
#include "ModelText.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The name that a library (index: a type) or a type information (index: a member) gives.
template <class Source, class Index>
std::string Name(Source* source, Index index)
{
    // Starting from null keeps the SysFreeString below harmless when GetDocumentation fails, since
    // freeing a null BSTR does nothing; the name then comes back empty.
    BSTR name = nullptr;
    std::string text;
    if (SUCCEEDED(source->GetDocumentation(index, &name, nullptr, nullptr, nullptr)))
        text = BstrText(name).GetString();
    SysFreeString(name);
    return text;
}

// Matches the seven IUnknown and IDispatch methods, which a dual interface lists among its own
// functions, so that they get no documentation keys.
bool IsDispatchMethod(const std::string& name)
{
    for (const char* method : {"QueryInterface", "AddRef", "Release", "GetTypeInfoCount", "GetTypeInfo",
                               "GetIDsOfNames", "Invoke"})
        if (name == method)
            return true;
    return false;
}

// The member keys of one type: the COM accessor forms of properties, the names of methods.
std::vector<std::string> MemberKeys(ITypeInfo* info, const TYPEATTR& attr)
{
    std::vector<std::string> keys;
    // Functions come first, in index order. A property getter named Color becomes get_Color, its
    // setter put_Color, and a plain method keeps its bare name.
    for (UINT f = 0; f < attr.cFuncs; ++f) {
        FUNCDESC* func = nullptr;
        if (FAILED(info->GetFuncDesc(f, &func)) || !func)
            continue;
        const std::string name = Name(info, func->memid);
        const char* prefix = func->invkind == INVOKE_PROPERTYGET      ? "get_"
                             : func->invkind == INVOKE_PROPERTYPUT    ? "put_"
                             : func->invkind == INVOKE_PROPERTYPUTREF ? "putref_"
                                                                      : "";
        // The descriptor is released even when the name is skipped, so no FUNCDESC leaks.
        if (!name.empty() && !IsDispatchMethod(name))
            keys.push_back(prefix + name);
        info->ReleaseFuncDesc(func);
    }
    // Variables are read only for dispinterfaces. Each named one yields both a get_ key and a put_
    // key, as if it were a read-write property.
    for (UINT v = 0; attr.typekind == TKIND_DISPATCH && v < attr.cVars; ++v) {
        VARDESC* var = nullptr;
        if (FAILED(info->GetVarDesc(v, &var)) || !var)
            continue;
        const std::string name = Name(info, var->memid);
        if (!name.empty()) {
            keys.push_back("get_" + name);
            keys.push_back("put_" + name);
        }
        info->ReleaseVarDesc(var);
    }
    return keys;
}

int Write(const char* typeLibPath, const fs::path& dir)
{
    ITypeLib* library = nullptr;
    BSTR path = AllocBstr(typeLibPath);
    const HRESULT loaded = LoadTypeLib(path, &library);
    SysFreeString(path);
    if (FAILED(loaded) || !library) {
        std::fprintf(stderr, "doc_run_bench: %s does not load\n", typeLibPath);
        return 1;
    }
    using jet4::Type;
    // Index -1 asks the library for its own name, which prefixes every type key as Lib::Type.
    const std::string lib = Name(library, -1);
    jet4::Table documentation = doc_test::DocumentationTable();
    jet4::Table java{"Java", {{"Name", Type::Text}, {"Title", Type::Text}}, {}};
    jet4::Table examples{"JavaExamples", {{"Title", Type::Text}, {"Example", Type::Memo}}, {}};
    // Counts member rows across the whole library rather than per type, so the every-second,
    // fourth, fifth and tenth patterns below spread evenly over all members.
    long rowNumber = 0;
    const UINT count = library->GetTypeInfoCount();
    for (UINT t = 0; t < count; ++t) {
        ITypeInfo* info = nullptr;
        TYPEATTR* attr = nullptr;
        if (FAILED(library->GetTypeInfo(t, &info)) || !info)
            continue;
        if (FAILED(info->GetTypeAttr(&attr)) || !attr) {
            info->Release();
            continue;
        }
        const std::string type = Name(library, static_cast<int>(t));
        const std::vector<std::string> members = MemberKeys(info, *attr);
        const std::string typeKey = lib + "::" + type;
        const std::string n = std::to_string(t);
        // A type's text links to the page of its first member; its See-also list names that
        // member, the next type and, for some, a keyword.
        const std::string firstMember =
            members.empty() ? std::string() : members.front().substr(members.front().find('_') + 1);
        // The singleton flag is "1" for every seventh type, and remarks go to every third type.
        // The See-also text takes the first member's key, then the next type's name; (t + 1) %
        // count wraps the last type around to the first.
        documentation.rows.push_back(
            {typeKey,
             "The type " + type + " of the benchmark, described in one sentence"
                 + (firstMember.empty() ? std::string()
                                        : ", with its <a href=\"" + type + "_" + firstMember + ".htm\">"
                                              + firstMember + "</a>")
                 + ".",
             t % 3 ? jet4::Value() : jet4::Value("Remarks on " + type + " kept in C:\\users\\bench."),
             std::nullopt, "Desktop;Server", t % 7 ? "0" : "1",
             (members.empty() ? std::string() : type + "::" + members.front() + ";")
                 + Name(library, static_cast<int>((t + 1) % count)) + "::" + (t % 20 ? "" : ";bench"),
             std::nullopt, std::nullopt, "bench;type" + n});
        // Even types get a Java title and an example whose title is the same "Example n", so each
        // Java row finds its example.
        if (t % 2 == 0) {
            java.rows.push_back({typeKey, "Example " + n});
            examples.rows.push_back({"Example " + n, type + " value = null; /* example " + n + " */"});
        }
        for (std::size_t m = 0; m < members.size(); ++m) {
            const std::string& member = members[m];
            const long r = rowNumber++;
            const std::string plain = member.substr(member.find('_') + 1);
            // Member keys extend the type key, as in Lib::Type::get_Color. The See-also member is
            // the next one in the list, wrapping around to the first after the last.
            documentation.rows.push_back(
                {typeKey + "::" + member,
                 "The member " + plain + " of " + type
                     + (r % 5 ? std::string(".") : ", see <a href=\"" + type + ".htm\">" + type + "</a>."),
                 r % 4 ? jet4::Value() : jet4::Value("Remarks on " + plain + "."), std::nullopt,
                 r % 2 ? jet4::Value() : jet4::Value("Desktop"), std::nullopt,
                 r % 4 ? jet4::Value() : jet4::Value(type + "::" + members[(m + 1) % members.size()]),
                 r % 10 ? jet4::Value() : jet4::Value("Prefer {@link " + type + "#" + plain + "}."),
                 std::nullopt, std::nullopt});
        }
        // The attribute block is returned before the type information is released, because it
        // belongs to that object.
        info->ReleaseTypeAttr(attr);
        info->Release();
    }
    library->Release();
    // Drops the first four characters of the library name. A name of four characters or fewer
    // gives an empty key.
    const std::string libKey = lib.size() > 4 ? lib.substr(4) : std::string();
    jet4::Table libraries{
        "Libraries",
        {{"Name", Type::Text}, {"Short Description", Type::Text}, {"ProductCode", Type::Long}},
        {{libKey, "The benchmark library", "13"}}};
    fs::create_directories(dir);
    // Only the first database carries the generated rows and the Java tables. The other two
    // databases get a fresh DocumentationTable() and the same Libraries row.
    doc_test::WriteDatabase(dir / "Kelpo.mdb", {documentation, java, examples, libraries});
    for (const char* file : {DocProductData::kSecondDocMdb, DocProductData::kThirdDocMdb})
        doc_test::WriteDatabase(dir / file, {doc_test::DocumentationTable(), libraries});
    // The count includes both the type rows and the member rows.
    std::printf("%zu rows\n", documentation.rows.size());
    return 0;
}

// The caller owns the returned BSTR and must call VariantClear on it, as Run does.
VARIANT Text(const std::string& text)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringFromUtf8(text);
    return value;
}

int Run(const char* typeLibPath, const char* stdolePath, const fs::path& out, const char* docDir)
{
    // The resource library is looked for beside the running executable, which is found through the
    // /proc/self/exe link.
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    HMODULE resources = LoadLibraryA((bin / "drevikEnglishResourceDll.dll").c_str());
    if (!resources) {
        std::fprintf(stderr, "doc_run_bench: no resource library beside %s\n", bin.c_str());
        return 1;
    }
    // This is set before the generator is built, so the resources it loads come from this library.
    AfxSetResourceHandle(resources);
    fs::create_directories(out);

    // The clock starts after loading the resources and creating the folder, so only the generation
    // itself is timed.
    const auto start = std::chrono::steady_clock::now();
    try {
        COutputEvents events;
        CDrevikerator generator(&events);
        if (docDir) {
            // One VARIANT serves both options and is cleared once, after both calls.
            VARIANT dir = Text(docDir);
            generator.SetOption(CDrevikerator::GenerateJavadoc, dir);
            generator.SetOption(CDrevikerator::ConfigPath, dir);
            VariantClear(&dir);
            // Returning here unwinds the generator and events normally. With no usable databases,
            // the run would otherwise measure a generation without documentation.
            if (!generator.Documentation().IsDocEnabled()) {
                std::fprintf(stderr, "doc_run_bench: no documentation databases in %s\n", docDir);
                return 1;
            }
        }
        // The packages are mapped before the library is queued, so that references into stdole2
        // land in bench.stdole.
        CLibrary::SetLibraryPackage(stdolePath, "bench.stdole");
        CLibrary::SetLibraryPackage(typeLibPath, "bench.library");
        CLibrary::AddLibraryToGenerate(typeLibPath, out.c_str());
        generator.Generate("", "", "");
    } catch (const _com_error& e) {
        std::fprintf(stderr, "doc_run_bench: the generation failed: %s\n", e.Description().c_str());
        return 1;
    } catch (CException* e) {
        char text[512] = "";
        e->GetErrorMessage(text, sizeof text);
        e->Delete();
        std::fprintf(stderr, "doc_run_bench: the generation failed: %s\n", text);
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    // On Linux, ru_maxrss is given in KiB. For children it is the peak of the largest single
    // waited-for child, not a sum over all of them.
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("%.3f %ld %ld\n", seconds, self.ru_maxrss, children.ru_maxrss);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // An empty mode matches neither command, so a call with no arguments falls through to the
    // usage message.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 4)
        return Write(argv[2], argv[3]);
    if (mode == "run" && (argc == 5 || argc == 6))
        return Run(argv[2], argv[3], argv[4], argc == 6 ? argv[5] : nullptr);
    std::fprintf(stderr, "usage: %s write TYPELIB DIR | run TYPELIB STDOLE OUT [DOCDIR]\n", argv[0]);
    return 2;
}

/*
 * Test helpers that load type libraries from UTF-8 paths, find a type by its documented name, read
 * a type's name and kind, and follow an implemented-type reference to its ITypeInfo. Every
 * interface they return carries a reference the caller must Release. Failures are reported as
 * non-fatal gtest failures with a null or placeholder result, so the calling test decides whether
 * to stop. MakePeImage builds, in memory, a PE file whose only section holds the given type
 * libraries as TYPELIB resources.
 */
#include "TypeLibTestSupport.h"

namespace drevik::typelib::test {

HRESULT TryLoad(const std::string& path, ITypeLib** lib)
{
    // LoadTypeLib takes a wide string, so the UTF-8 path is widened first.
    const std::u16string wide = Utf8ToUtf16(path);
    return LoadTypeLib(wide.c_str(), lib);
}

ITypeLib* Load(const fs::path& path)
{
    ITypeLib* lib = nullptr;
    const HRESULT hr = TryLoad(path.string(), &lib);
    // EXPECT rather than ASSERT: the caller still gets the null library and checks it itself.
    EXPECT_EQ(hr, S_OK) << path;
    return lib;
}

std::string NameOf(ITypeInfo* info)
{
    BSTR name = nullptr;
    // "?" on a null or failed lookup means no real type name can match it in TypeNamed.
    if (!info || FAILED(info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr)))
        return "?";
    std::string text = BstrToUtf8(name);
    SysFreeString(name);
    return text;
}

TYPEKIND KindOf(ITypeInfo* info)
{
    TYPEATTR* attr = nullptr;
    if (!info || FAILED(info->GetTypeAttr(&attr)))
        return TKIND_MAX;
    const TYPEKIND kind = attr->typekind;
    // Only the kind is copied out, so the attributes are released before returning.
    info->ReleaseTypeAttr(attr);
    return kind;
}

ITypeInfo* TypeNamed(ITypeLib* lib, const std::string& name)
{
    for (UINT i = 0; lib && i < lib->GetTypeInfoCount(); ++i) {
        ITypeInfo* info = nullptr;
        // The first match is returned with its reference kept; each non-matching type is released.
        if (SUCCEEDED(lib->GetTypeInfo(i, &info)) && NameOf(info) == name)
            return info;
        if (info)
            info->Release();
    }
    ADD_FAILURE() << "no type " << name;
    return nullptr;
}

ITypeInfo* ImplType(ITypeInfo* info, UINT index, HRESULT* result)
{
    HREFTYPE href = 0;
    ITypeInfo* target = nullptr;
    // Two steps: the index gives a reference handle, which is then resolved; a failure in either
    // leaves target null.
    HRESULT hr = info->GetRefTypeOfImplType(index, &href);
    if (SUCCEEDED(hr))
        hr = info->GetRefTypeInfo(href, &target);
    if (result)
        *result = hr;
    return SUCCEEDED(hr) ? target : nullptr;
}

}  // namespace drevik::typelib::test

namespace drevik::typelib::test {

namespace {

// Writes little-endian and grows the string with zero bytes as needed: 0x1234 at 0 gives bytes
// 0x34, 0x12.
void Put16(std::string& image, std::size_t at, unsigned value)
{
    if (image.size() < at + 2)
        image.resize(at + 2);
    image[at] = static_cast<char>(value & 0xFF);
    image[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& image, std::size_t at, std::uint32_t value)
{
    Put16(image, at, value & 0xFFFF);
    Put16(image, at + 2, value >> 16);
}

std::size_t Align(std::size_t value, std::size_t to)
{
    // Rounds up to a multiple: Align(37, 8) = 40.
    return (value + to - 1) / to * to;
}

}  // namespace

std::string MakePeImage(const std::vector<std::pair<unsigned, std::string>>& typeLibs, bool wide)
{
    // Headers fill the first 0x400 bytes, and the one .rsrc section follows there, mapped at RVA
    // 0x1000; wide selects PE32+ values.
    constexpr std::size_t kPe = 0x40, kRawOffset = 0x400;
    constexpr std::uint32_t kRva = 0x1000;
    const std::size_t optionalSize = wide ? 240 : 224;
    const std::size_t optional = kPe + 24;

    // The resource section: root -> "TYPELIB" -> ids -> one language each -> data entries.
    std::string rsrc;
    const std::size_t n = typeLibs.size();
    // Offsets for n = 2: typeDir 24, langDirs 56, dataEntries 104, name 136, and the first blob at
    // Align(152, 8) = 152.
    const std::size_t typeDir = 16 + 8;
    const std::size_t langDirs = typeDir + 16 + 8 * n;
    const std::size_t dataEntries = langDirs + n * (16 + 8);
    const std::size_t name = dataEntries + 16 * n;
    std::size_t data = Align(name + 2 + 7 * 2, 8);
    Put16(rsrc, 12, 1);  // one named entry
    // The high bit marks a named entry and a subdirectory offset.
    Put32(rsrc, 16, 0x80000000u | static_cast<std::uint32_t>(name));
    Put32(rsrc, 20, 0x80000000u | static_cast<std::uint32_t>(typeDir));
    Put16(rsrc, typeDir + 14, static_cast<unsigned>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t lang = langDirs + i * 24;
        Put32(rsrc, typeDir + 16 + 8 * i, typeLibs[i].first);
        Put32(rsrc, typeDir + 20 + 8 * i, 0x80000000u | static_cast<std::uint32_t>(lang));
        Put16(rsrc, lang + 14, 1);
        Put32(rsrc, lang + 16, 0x409);
        // With no high bit, this entry points to a data entry.
        Put32(rsrc, lang + 20, static_cast<std::uint32_t>(dataEntries + 16 * i));
        // A data entry holds the blob's RVA, section RVA plus its offset, and then its size.
        Put32(rsrc, dataEntries + 16 * i, kRva + static_cast<std::uint32_t>(data));
        Put32(rsrc, dataEntries + 16 * i + 4, static_cast<std::uint32_t>(typeLibs[i].second.size()));
        // Each blob starts at the 8-byte-aligned offset recorded in its data entry.
        rsrc.resize(data);
        rsrc += typeLibs[i].second;
        data = Align(rsrc.size(), 8);
    }
    // The type name is stored as a length-prefixed UTF-16 string.
    Put16(rsrc, name, 7);
    const char* text = "TYPELIB";
    for (int i = 0; i < 7; ++i)
        Put16(rsrc, name + 2 + 2 * i, static_cast<unsigned char>(text[i]));
    // Pads the section to a 0x200 file alignment.
    rsrc.resize(Align(rsrc.size(), 0x200), '\0');

    std::string image(kRawOffset, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    Put32(image, 0x3C, kPe);
    image.replace(kPe, 4, std::string("PE\0\0", 4));
    Put16(image, kPe + 4, wide ? 0x8664 : 0x14C);
    Put16(image, kPe + 6, 1);  // one section
    Put16(image, kPe + 20, static_cast<unsigned>(optionalSize));
    Put16(image, optional, wide ? 0x20B : 0x10B);
    // Data directories start 96 bytes (PE32) or 112 bytes (PE32+) into the optional header;
    // directory 2 is the resource directory.
    const std::size_t directories = optional + (wide ? 112 : 96);
    Put32(image, directories - 4, 16);  // NumberOfRvaAndSizes
    Put32(image, directories + 2 * 8, kRva);
    Put32(image, directories + 2 * 8 + 4, static_cast<std::uint32_t>(rsrc.size()));
    const std::size_t section = optional + optionalSize;
    // The section header's size, RVA, raw size and raw offset sit at +8, +12, +16 and +20.
    image.replace(section, 5, ".rsrc");
    Put32(image, section + 8, static_cast<std::uint32_t>(rsrc.size()));
    Put32(image, section + 12, kRva);
    Put32(image, section + 16, static_cast<std::uint32_t>(rsrc.size()));
    Put32(image, section + 20, kRawOffset);
    // The image is kept at exactly kRawOffset bytes so the section data starts where the header
    // says.
    image.resize(kRawOffset);
    return image + rsrc;
}

}  // namespace drevik::typelib::test

// The settings store of the main dialog: the generator options by key, the list of type
// libraries with the output directory and Java package of each, and the package and output
// directory last entered per library. In XML mode options and list live in a settings
// document ("wembrel.xml") loaded from and saved to a file; in registry mode they are read
// from the registry key ...\wembrel\init and written to the application profile. The
// per-library values live in the registry key named by the library's LIBID in both modes.
#pragma once

#include "Platform.h"

#include <memory>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class CSettings
{
public:
    // Creates the document and loads the default settings into it.
    CSettings();
    virtual ~CSettings();

    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // The settings file that the dialog keeps: "wembrel.xml" in the folder of the registry
    // file.
    static CString GetDefaultFilePath();

    // Loads the file at path (the default document for an empty path). False, with the
    // default document in place, when the file is missing, not well-formed or no settings
    // document; the path is kept as the target of Save("") in every case.
    bool Load(CString path);
    // Writes the document to path (the path last loaded for an empty path) through a
    // temporary file and a rename, so a failed save leaves the old file whole. False when
    // nothing could be written.
    bool Save(CString path);
    bool SaveToCurrentFile();
    // The default settings document: resource 7009 of type "RT_XML" of the resource module.
    CString GetDefaultXml();
    // Copies the options and the type-library list of older registry settings into the
    // default document (nothing is saved).
    void ImportRegistrySettings();
    void SetRegistryMode(bool on) { m_bRegistryMode = on; }
    bool IsXmlAvailable() const { return m_bXmlAvailable; }

    // Options by key. Boolean options are "True"/"False" in the document, "y"/"n" in registry
    // mode; only exactly "True" (or "y") reads as true.
    CString GetOptionText(CString key);
    bool GetBoolOption(CString key);
    int GetIntOption(CString key);
    void SetOptionText(CString key, CString value);
    void SetBoolOption(CString key, bool value);
    CString GetRegistryOption(CString key);
    bool GetRegistryBoolOption(CString key);

    // The type-library list, rows counted from 0.
    int GetTypeLibraryCount();
    CString GetTypeLibraryName(int i);
    CString GetTypeLibraryPackage(int i);
    CString GetTypeLibraryOutputPath(int i);
    // Sets the row of the library named so, or adds one; the row moves to the end.
    void SetTypeLibrary(CString name, CString outputPath, CString package);
    void ClearTypeLibraries();
    void RemoveTypeLibrary(CString name);

    // Per-library values, by the LIBID of the library at path (loading the library registers
    // it with the system).
    CString RegisterTypeLibrary(CString path);
    CString GetLibraryRegistryValue(CString key, CString valueName);
    CString GetStoredPackage(CString path);
    CString GetStoredOutputPath(CString path);
    void StoreLibrarySettings(CString path, CString outputPath, CString package);

    // The registry key ...\wembrel\init and the profile section "init".
    bool OpenRegistryKey();
    CString ReadRegistryString(CString name);
    bool RegistrySettingsExist();
    int ReadInitInt(CString key, int defaultValue);
    void WriteInitInt(CString key, int value);

private:
    // Replaces the document by the default settings; false when they are no settings
    // document (an empty settings document is put in place then).
    bool UseDefaultDocument();
    // The `typelib` rows in order and by name, made in one pass when first needed and kept
    // in step with the changes the store makes, so that the list is read, written and searched
    // in linear time.
    struct CRowIndex;
    CRowIndex& Rows();
    // The `typelib` element at row i, or an empty node.
    pugi::xml_node TypeLibraryAt(int i);
    // The text of the child element of the row, "" when either is missing.
    CString TypeLibraryChildText(int i, const char* child);
    // The value of the init entry; false when it is missing.
    bool ReadInitValue(CString name, CString& value);

    std::unique_ptr<pugi::xml_document> m_pDoc;
    CString m_strPath;
    bool m_bXmlAvailable = false;
    HKEY m_hKey = nullptr;
    bool m_bRegistryMode = false;
    int m_nTypeLibCount = 0;
    std::unique_ptr<CRowIndex> m_pRows;
};

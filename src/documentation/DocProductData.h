// Product data of the documentation databases: the file names of the second and third
// database, the library names that select their connections, and the rows of the fixed name
// tables. The values here are neutral placeholders; a product build replaces this one unit.
#pragma once

namespace DocProductData {

// File names of the second and third documentation database.
inline constexpr char kSecondDocMdb[] = "KelpoControls.mdb";
inline constexpr char kThirdDocMdb[] = "KelpoServer.mdb";

// A type library whose file name contains one of these is documented by the second or the
// third database; every other library by the main one.
inline constexpr char kSecondDocLibrary[] = "SmplControls";
inline constexpr char kThirdDocLibrary[] = "SmplServer";

struct NameRow {
    const char* key;
    const char* value;
};

// Type-library name to its Java package word (joined to the package prefix).
inline constexpr NameRow kLibraryPackages[] = {
    {"SmplCoreEngine", "coreEngine"}, {"SmplControls", "Controls"}, {"SmplServer", "Server"},
    {"SmplDataAccess", "dataAccess"}, {"SmplGraphics", "graphicS"}, {"SmplNetworking", "netWorking"},
    {"SmplLegacyTools", "classic"},
};

// Type-library name to its folder under the library reference folder.
inline constexpr NameRow kReferenceFolders[] = {
    {"SmplCoreEngine", "core_engine"},
};

// The library whose controls have bean pages beside its own page.
inline constexpr char kControlsLibrary[] = "SmplControls";

// Names of the controls that have bean pages, and the folder of each one's bean package.
inline constexpr NameRow kBeanFolders[] = {
    {"SmplButtonCtrl", "button"}, {"SmplChartCtrl", "chart"}, {"SmplGridCtrl", "grid"},
    {"SmplListCtrl", "list"},     {"SmplMapCtrl", "map"},     {"SmplSliderCtrl", "slider"},
    {"SmplTabCtrl", "tab"},       {"SmplTreeCtrl", "tree"},   {"SmplViewCtrl", "view"},
};

// Base name of the overview page of six libraries; every control above gives this one.
inline constexpr NameRow kOverviewPages[] = {
    {"SmplCoreEngine", "core_engine"}, {"SmplControls", "controls"}, {"SmplServer", "server"},
    {"SmplDataAccess", "data_access"}, {"SmplGraphics", "graphics"}, {"SmplNetworking", "networking"},
};
inline constexpr char kControlsOverviewPage[] = "controls";

// Prefix of the object-model diagram of six further libraries (three have none); every
// control above gives this one.
inline constexpr NameRow kDiagramPrefixes[] = {
    {"SmplGeometry", "Geometry"}, {"SmplDisplay", "Display"}, {"SmplSymbols", "Symbols"},
    {"SmplUtilities", ""},        {"SmplSystemUI", ""},       {"SmplVersion", ""},
};
inline constexpr char kControlsDiagramPrefix[] = "Controls";

// The availability sentences: which editions include a library (one edition, two, all three),
// and the extension products a library requires.
inline constexpr const char* kEditionSentences[] = {
    "Edition One.",
    "Edition Two.",
    "Edition Three.",
    "Edition One and Edition Two.",
    "Edition One and Edition Three.",
    "Edition Two and Edition Three.",
    "Edition One, Edition Two, and Edition Three.",
};
inline constexpr const char* kExtensionSentences[] = {
    "Alpha Extension.", "Beta Extension.", "Gamma Extension.", "Delta Extension.", "Epsilon Extension.",
    "Zeta Extension.",  "Eta Extension.",  "Theta Extension.", "Iota Extension.",  "Kappa Extension.",
};

}  // namespace DocProductData

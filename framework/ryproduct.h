#ifndef RYPRODUCT_H
#define RYPRODUCT_H

#include <QString>
#include <QStringList>

// What makes each program itself. Each program defines one record with static lifetime and
// hands it to setProductConstants at start-up, before the framework names the product.
struct RyProductConstants
{
    QString productName;        // "Pelmir": About box, update dialog, application name
    QString runTogetherName;    // "Pelmir": text an embedded object's ProgID must contain
    int productNumber = 0;      // this product's number in the update check's version list
    int majorVersion = 0;
    int minorVersion = 0;
    int buildNumber = 0;
    QString shortCode;          // "pmz": document extension, prefix of the exchange files
    QString dataFileName;       // "pmz2011.dat": report file of the office scripts
    QString iconFile;           // "Pelmir5.ico"
    QString helpFile;           // "%APP%/pmz5.chm"; "%APP%" stands for the program's folder
    QString manualFile;         // "%APP%/pm5_manl.pdf"
    QString whatsNewFile;       // "%APP%/pm5_whatsnew.pdf"
    QString quickReferenceFile; // "%APP%/pm5_card.pdf"

    // Framework behaviour that differs between the programs.
    bool writesDebugLines = false; // the structure program writes diagnostic lines
    bool keepsBaseDoc = true;      // "BaseDoc" changes are saved (else kept for the session)
    int graphicRectFactor = 1;     // a widget-sized graphic's content is size * factor / zoom
    bool keepsCustomColors = true;    // the colour dialog keeps custom and standard colours
    bool offersTellAFriend = false;   // the About box offers "Tell A Friend"
    bool hasTeacherResources = false; // the Resources menu and the teacher-resource site
    QString documentFilter;           // "Pelmir (*.pmz)": the file dialogs' filter
    QString openFileTitle;            // "Open File": the open dialog's title
    bool fixedStartupFolder = false;  // Word templates go to the fixed "Startup" folder

    // Product name, a space and the major version: "Pelmir 5".
    QString applicationName() const;
};

// A product's record with its name, short code, number and version filled in, and the file names
// that follow from them as both programs name their files ("Pelmir", "pmz", version 5):
// "Pelmir5.ico", "pmz2011.dat", "%APP%/pmz5.chm", "%APP%/pm5_manl.pdf", "%APP%/pm5_whatsnew.pdf"
// and "%APP%/pm5_card.pdf". The framework's switches keep their defaults.
RyProductConstants namedProductConstants(const QString &name, const QString &shortCode,
                                         int productNumber, int major, int minor, int build);

// The running program's record; the record must outlive every reader.
void setProductConstants(const RyProductConstants &product);
// The record given at start-up; an empty record (no name, numbers 0) before that.
const RyProductConstants &productConstants();

// "%1.%2.%3": major version, minor version as three digits, build number ("5.008.1").
QString applicationVersionText();

// Values shared by both programs.
namespace RyMaker {
// Organisation name of the settings store.
inline constexpr char organisationName[] = "Tamrin";
// The maker's web domain (also the organisation domain).
inline constexpr char webDomain[] = "tamrin.example";
// Page paths on the maker's web server (see makerPageUrl).
inline constexpr char versionListPage[] = "/RyVersions.php";
inline constexpr char newsletterPage[] = "newsletter.php";
inline constexpr char emailTutorialsPage[] = "emailtutes.php";

QString legalNotice();
// Three postal address lines, then a voice-mail line and a fax line.
QStringList contactLines();
} // namespace RyMaker

#endif

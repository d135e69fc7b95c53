#include "ui/history/LeftBackups.h"

#include <QFile>
#include <QString>

#include "ui/look/Texts.h"

namespace tessaly {

namespace {

// %1 is the file, %2 the backup of its former contents.
constexpr SourceText RestoredText =
    TESSALY_TEXT("LeftBackups", "Saving the file\n\"%1\"\nwas cut short. The file has been given back the contents "
                                "it had before that save. They are also kept in\n\"%2\";\nremove that copy when "
                                "you no longer need it.");
constexpr SourceText KeptText =
    TESSALY_TEXT("LeftBackups", "Saving the file\n\"%1\"\nwas cut short. Its contents from before that save are kept "
                                "in\n\"%2\".\nCheck the file; copy the backup over it if needed, then remove the "
                                "backup.");

QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

void NameLeftBackups(Prompts& messages, const std::vector<LeftBackup>& left, Language language)
{
    for (const LeftBackup& backup : left) {
        const QString text = Tr(backup.Restored ? RestoredText : KeptText, language)
                                 .arg(PathText(backup.TargetPath), PathText(backup.BackupPath));
        messages.ShowMessage(text, QString::fromLatin1(AppCaption), PromptIcon::Warning, PromptButtons::Ok);
    }
}

} // namespace tessaly

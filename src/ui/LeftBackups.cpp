#include "ui/LeftBackups.h"

#include <QFile>
#include <QString>

#include "database/AtomicFile.h"
#include "ui/Texts.h"

namespace tessaly {

namespace {

constexpr BiText LeftBackupText{"Сохранение файла\n\"%1\"\nбыло прервано. Его прежнее содержимое сохранено в\n\"%2\".\n"
                                "Проверьте файл; при необходимости скопируйте копию на его место, затем удалите копию.",
                                "Saving the file\n\"%1\"\nwas cut short. Its earlier contents are kept in\n\"%2\".\n"
                                "Check the file; copy the backup over it if needed, then remove the backup."};

} // namespace

void NameLeftBackups(Prompts& messages, const std::string& folder, Language language)
{
    for (const LeftBackup& left : FindLeftBackups(folder)) {
        const QString text = Tr(LeftBackupText, language)
                                 .arg(QFile::decodeName(QByteArray::fromStdString(left.TargetPath)),
                                      QFile::decodeName(QByteArray::fromStdString(left.BackupPath)));
        messages.ShowMessage(text, QString::fromLatin1(AppCaption), PromptIcon::Warning, PromptButtons::Ok);
    }
}

} // namespace tessaly

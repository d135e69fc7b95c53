#include "ui/history/LeftBackups.h"

#include <QFile>
#include <QString>

#include "ui/look/Texts.h"

namespace tessaly {

namespace {

constexpr BiText RestoredText{
    "Сохранение файла\n\"%1\"\nбыло прервано. Файлу возвращено содержимое, которое он имел до этого "
    "сохранения. Оно также хранится в\n\"%2\";\nудалите эту копию, когда она больше не нужна.",
    "Saving the file\n\"%1\"\nwas cut short. The file has been given back the contents it had before that "
    "save. They are also kept in\n\"%2\";\nremove that copy when you no longer need it."};
constexpr BiText KeptText{
    "Сохранение файла\n\"%1\"\nбыло прервано. Его содержимое до этого сохранения хранится в\n\"%2\".\n"
    "Проверьте файл; при необходимости скопируйте копию на его место, затем удалите копию.",
    "Saving the file\n\"%1\"\nwas cut short. Its contents from before that save are kept in\n\"%2\".\n"
    "Check the file; copy the backup over it if needed, then remove the backup."};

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

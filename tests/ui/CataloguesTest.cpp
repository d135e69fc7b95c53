#include <gtest/gtest.h>

#include <QDateTime>

#include <vector>

#include "device/Transfers.h"
#include "keys/Text.h"
#include "ui/look/Catalogues.h"

namespace tessaly {
namespace {

std::vector<int> Rows(int count)
{
    return std::vector<int>(static_cast<std::size_t>(count), 7);
}

// The plural forms come from the catalogues: Russian and Ukrainian have three, English two.
TEST(CataloguesTest, PluralFormsOfEachLanguage)
{
    struct Case {
        int Count;
        Language In;
        const char* Begins;
    };
    const Case cases[] = {
        {1, Language::Russian, "В 1 строке есть комментарий,"},
        {2, Language::Russian, "В 2 строках есть комментарии,"},
        {5, Language::Russian, "В 5 строках есть комментарии,"},
        {11, Language::Russian, "В 11 строках есть комментарии,"},
        {21, Language::Russian, "В 21 строке есть комментарий,"},
        {22, Language::Russian, "В 22 строках есть комментарии,"},
        {1, Language::Ukrainian, "У 1 рядку є коментар,"},
        {3, Language::Ukrainian, "У 3 рядках є коментарі,"},
        {11, Language::Ukrainian, "У 11 рядках є коментарі,"},
        {21, Language::Ukrainian, "У 21 рядку є коментар,"},
        {1, Language::English, "1 row has a comment"},
        {2, Language::English, "2 rows have a comment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        const QString text = Tr(CommentsWithoutKeyText(Rows(c.Count)), c.In);
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.Begins))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(c.Count > 10 ? QStringLiteral("007, \u2026") : QStringLiteral("007.")))
            << text.toStdString();
    }
}

TEST(CataloguesTest, MessagesTranslateTheirPartsAndFallBackToTheSource)
{
    const SourceText unknown = TESSALY_TEXT("Nowhere", "Not in any catalogue: %1");
    const Message nested = Message(unknown).Arg(CommentsWithoutKeyText(Rows(1)));
    EXPECT_TRUE(Tr(nested, Language::Russian).startsWith(QStringLiteral("Not in any catalogue: В 1 строке")));
    EXPECT_EQ(Tr(Message::Joined({Message(unknown).Arg("a"), Message(), Message(unknown).Arg("b")}, "\n"),
                 Language::Ukrainian),
              QStringLiteral("Not in any catalogue: a\nNot in any catalogue: b"));
    // An argument's own text is left as it is, even when it looks like a placeholder.
    EXPECT_EQ(Tr(Message(unknown).Arg("%1 %n"), Language::English), QStringLiteral("Not in any catalogue: %1 %n"));
}

TEST(CataloguesTest, DatesCarryFourDigitYearsInEveryLanguage)
{
    const QDateTime when(QDate(2027, 1, 5), QTime(9, 7));
    EXPECT_EQ(DateTimeText(when, Language::Russian), QStringLiteral("05.01.2027 09:07"));
    EXPECT_EQ(DateTimeText(when, Language::Ukrainian), QStringLiteral("05.01.2027 09:07"));
    EXPECT_TRUE(DateTimeText(when, Language::English).startsWith(QStringLiteral("1/5/2027")))
        << DateTimeText(when, Language::English).toStdString();
}

} // namespace
} // namespace tessaly

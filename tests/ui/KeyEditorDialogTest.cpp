#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>

#include "database/Settings.h"
#include "database/Workspace.h"
#include "keys/KeyCodes.h"
#include "keys/KeyRecord.h"
#include "support/Child.h"
#include "support/GridFixture.h"
#include "support/MainWindowFixture.h"
#include "support/NoDevice.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/WorkspaceEdits.h"
#include "ui/grid/KeyGrid.h"
#include "ui/keyeditor/KeyEditorDialog.h"
#include "ui/window/MainWindow.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly {
namespace {

using test::Child;

using CodeArea = std::array<std::uint8_t, CodeAreaSize>;

CodeArea Code(std::initializer_list<std::uint8_t> bytes)
{
    CodeArea code{};
    std::copy(bytes.begin(), bytes.end(), code.begin());
    return code;
}

// Editor positions of the types the tests pick.
enum TypeIndex { Dallas = 0, Cyfral = 2, Metakom = 3, EmMarin = 4, HidH10301 = 5, Indala = 6, AskMan = 7 };

// Chooses an entry as a user does, through the list's popup.
void Pick(QComboBox& box, int index)
{
    box.showPopup();
    QAbstractItemView* view = box.view();
    view->setCurrentIndex(box.model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

// Types at a 1-based character position of a template field.
void Type(QLineEdit& edit, int position, const char* keys)
{
    edit.setFocus();
    edit.setCursorPosition(position - 1);
    QTest::keyClicks(&edit, QString::fromLatin1(keys));
}

class KeyEditorDialogTest : public test::GridFixture {
protected:
    KeyEditorDialogTest() { CountRefreshes(Form); }
    ~KeyEditorDialogTest() override { Form.hide(); }

    void Put(int index, int type, const CodeArea& code)
    {
        test::ChangeRecord(Ws, Ws.CurrentSlot(), index, [&](KeyRecord& record) {
            record.Type = static_cast<std::uint8_t>(type);
            record.Code = code;
        });
    }

    void Open(int record)
    {
        Grid.SelectRecords(record, record);
        Form.OpenForRecord(record);
        ASSERT_TRUE(Form.isVisible());
    }
    void Ok()
    {
        ASSERT_TRUE(OkButton().isEnabled());
        QTest::mouseClick(&OkButton(), Qt::LeftButton);
        EXPECT_FALSE(Form.isVisible());
    }
    void Cancel()
    {
        QTest::mouseClick(&Child<QPushButton>(Form, "EditorChancelButton"), Qt::LeftButton);
        EXPECT_FALSE(Form.isVisible());
    }

    QComboBox& List(const char* name) { return Child<QComboBox>(Form, name); }
    QLineEdit& CodeEdit() { return Child<QLineEdit>(Form, "CodeEdit"); }
    QLineEdit& Bank(int k) { return Child<QLineEdit>(Form, QStringLiteral("RFCodeEditBank%1").arg(k)); }
    QCheckBox& CrcBox() { return Child<QCheckBox>(Form, "TMCRCCheckBox"); }
    QPushButton& OkButton() { return Child<QPushButton>(Form, "EditorOkButton"); }
    QString CodeText() { return CodeEdit().displayText(); }
    int VisibleBanks()
    {
        int count = 0;
        for (int k = 0; k < KeyEditorDialog::BankCount; ++k) {
            count += Bank(k).isVisible() ? 1 : 0;
        }
        return count;
    }

    Settings Config;
    KeyEditorDialog Form{Context(), Config, &Main};
};

TEST_F(KeyEditorDialogTest, FirstCreateOnAnEmptyRowOffersDallasAndStoresItAtOnce)
{
    test::PutComment(Ws, Ws.CurrentSlot(), 5, "porch");
    Open(5);
    EXPECT_EQ(Form.windowTitle(), "Create key.");
    EXPECT_EQ(List("KeyTypeBox").count(), EditorTypeCount);
    EXPECT_EQ(List("KeyTypeBox").currentText(), "DS1990A (Dallas)");
    EXPECT_EQ(List("ModelComboBox").currentText(), "DS1990");
    EXPECT_EQ(CodeText(), " type: 01 code: 00 00 00 00 00 00 crc: 00");
    const QFontMetrics metrics(CodeEdit().font());
    EXPECT_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('W')); // fixed pitch
    EXPECT_TRUE(Child<QGroupBox>(Form, "TMBox").isVisible());
    EXPECT_FALSE(Child<QGroupBox>(Form, "MBBox").isVisible());
    EXPECT_TRUE(CrcBox().isChecked());
    EXPECT_EQ(CrcBox().text(), "     CRC - auto");
    EXPECT_EQ(Form.height(), 338);

    Ok();
    EXPECT_EQ(Record(5).Type, 1);
    EXPECT_EQ(Record(5).Code, Code({0x01}));
    EXPECT_EQ(CommentBytes(Record(5)), "porch");
    EXPECT_TRUE(Ws.Current()->Modified);
    EXPECT_EQ(Refreshes, 1);
}

TEST_F(KeyEditorDialogTest, TemplateFieldTakesLettersAndDigitsInUpperCaseAroundFixedLabels)
{
    Open(0);
    Type(CodeEdit(), 1, "a"); // the label cannot be typed over: the key lands in the model field
    const std::uint8_t typed[] = {0xA1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(CodeText(), " type: A1 code: 00 00 00 00 00 00 crc: " + QString::asprintf("%02X", DallasCrc8(typed, 7)));
    CodeEdit().setCursorPosition(8);
    QTest::keyClick(&CodeEdit(), Qt::Key_Backspace); // an emptied position shows 0
    EXPECT_EQ(CodeText().mid(7, 2), "01");

    Type(CodeEdit(), 17, "g1");
    EXPECT_EQ(CodeText().mid(16, 2), "G1");
    EXPECT_FALSE(OkButton().isEnabled());
    const auto before = Form.State().ContactCode;
    Type(CodeEdit(), 20, "5");
    EXPECT_FALSE(OkButton().isEnabled());
    EXPECT_EQ(Form.State().ContactCode, before); // a rejected text keeps the last accepted bytes
    Type(CodeEdit(), 17, "ab");
    EXPECT_TRUE(OkButton().isEnabled());
    Ok();
    EXPECT_EQ(Record(0).Code[6], 0xAB);
    EXPECT_EQ(Record(0).Code[5], 0x50);
}

TEST_F(KeyEditorDialogTest, DallasCrcFollowsTheSerialOnlyWithTheBoxTicked)
{
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        Open(0);
        if (CrcBox().isChecked() != ticked) {
            QTest::keyClick(&CrcBox(), Qt::Key_Space);
        }
        Type(CodeEdit(), 8, "01");
        Type(CodeEdit(), 17, "CDAB89674523");
        const int caret = CodeEdit().cursorPosition();
        CodeArea expected = Code({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD});
        if (ticked) {
            expected[7] = DallasCrc8(expected, 7);
            EXPECT_EQ(CodeText(), " type: 01 code: CD AB 89 67 45 23 crc: " + QString::asprintf("%02X", expected[7]));
            Type(CodeEdit(), 8, "0A");
            EXPECT_EQ(List("ModelComboBox").currentText(), "DS1995");
            expected[0] = 0x0A;
            expected[7] = DallasCrc8(expected, 7);
        } else {
            EXPECT_EQ(CodeText(), " type: 01 code: CD AB 89 67 45 23 crc: 00");
            Type(CodeEdit(), 40, "5E");
            Type(CodeEdit(), 8, "0C");
            EXPECT_EQ(List("ModelComboBox").currentText(), "DS1990"); // the selector does not follow
            expected[0] = 0x0C;
            expected[7] = 0x5E;
        }
        EXPECT_EQ(caret, 39); // rewriting the CRC field leaves the caret where typing left it
        Ok();
        EXPECT_EQ(Record(0).Code, expected);
    }
}

TEST_F(KeyEditorDialogTest, ModelSelectorWritesTheFamilyCodeAndTickingRecomputesTheCrc)
{
    Open(0);
    Type(CodeEdit(), 17, "000000000001");
    Pick(List("ModelComboBox"), 6); // DS1996
    EXPECT_EQ(CodeText().mid(7, 2), "0C");
    CodeArea expected = Code({0x0C, 0x01});
    expected[7] = DallasCrc8(expected, 7);
    EXPECT_EQ(Form.State().ContactCode[7], expected[7]);

    QTest::keyClick(&CrcBox(), Qt::Key_Space); // untick, then type a wrong CRC
    Type(CodeEdit(), 40, "77");
    EXPECT_EQ(Form.State().ContactCode[7], 0x77);
    QTest::keyClick(&CrcBox(), Qt::Key_Space);
    EXPECT_EQ(CodeText().mid(39, 2), QString::asprintf("%02X", expected[7]));
    Ok();
    EXPECT_EQ(Record(0).Code, expected);
}

TEST_F(KeyEditorDialogTest, ModelOtherLeavesTheFamilyCodeAndTheTextIsReadBack)
{
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        Open(0);
        if (CrcBox().isChecked() != ticked) {
            QTest::keyClick(&CrcBox(), Qt::Key_Space);
        }
        Pick(List("ModelComboBox"), 6); // DS1996
        const QString text = CodeText();
        Pick(List("ModelComboBox"), DallasModelOther);
        EXPECT_EQ(CodeText(), text);
        // Read back with the box ticked, the family code selects its model again.
        EXPECT_EQ(List("ModelComboBox").currentText(), ticked ? "DS1996" : "Other");
        Cancel();
    }
}

TEST_F(KeyEditorDialogTest, OkRightAfterChoosingATypeStoresItsLayoutNotZeros)
{
    struct Case {
        int Index;
        int Type;
        std::vector<std::uint8_t> Expected; // bytes 0..6; byte 7 is checked apart
    };
    const Case cases[] = {
        {2, 3, {0x01, 0, 0, 0x01, 0, 0, 0}},      // Cyfral: fixed bytes and CRC
        {3, 2, {0x01, 0, 0, 0, 0, 0, 0}},         // TM2002: fixed byte and CRC
        {5, 129, {0, 0x01, 0, 0, 0x04, 0x20, 0}}, // H10301 000-00000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        test::PutRecord(Ws, Ws.CurrentSlot(), 7, KeyRecord{});
        Open(7);
        Pick(List("KeyTypeBox"), c.Index);
        Ok();
        ASSERT_EQ(Record(7).Type, c.Type);
        EXPECT_TRUE(std::equal(c.Expected.begin(), c.Expected.end(), Record(7).Code.begin()));
        const std::uint8_t crc = c.Type == 129 ? 0 : DallasCrc8(Record(7).Code, 7);
        EXPECT_EQ(Record(7).Code[7], crc);
    }
}

TEST_F(KeyEditorDialogTest, OkWithoutAChangeOnARecordWhoseCodeIsAllZeroStoresNothing)
{
    CodeArea tail{};
    tail[20] = 0x5A; // beyond the 8 bytes the dialog edits
    for (const int type : {2, 3, 129}) {
        SCOPED_TRACE(type);
        Put(4, type, tail);
        test::PutComment(Ws, Ws.CurrentSlot(), 4, "zeros");
        const KeyRecord before = Record(4);
        Ws.SetModified(Ws.CurrentSlot(), false);
        const int refreshes = Refreshes;
        Open(4);
        Ok();
        EXPECT_EQ(Record(4), before);
        EXPECT_FALSE(Ws.Current()->Modified);
        EXPECT_EQ(Refreshes, refreshes + 1);
    }

    // A type chosen in the dialog makes the code the dialog's: it gets the type's layout.
    Put(4, 3, {});
    Open(4);
    Pick(List("KeyTypeBox"), Metakom);
    Ok();
    EXPECT_EQ(Record(4).Type, 2);
    EXPECT_EQ(Record(4).Code[0], 0x01);
    EXPECT_TRUE(Ws.Current()->Modified);
}

TEST_F(KeyEditorDialogTest, EmMarinDataRate)
{
    Open(0);
    Pick(List("KeyTypeBox"), EmMarin);
    EXPECT_TRUE(List("TMSpeedBox").isVisible());
    EXPECT_FALSE(List("ModelComboBox").isVisible());
    EXPECT_FALSE(CrcBox().isVisible());
    EXPECT_EQ(CodeText(), " code: 00 00 00 00 00");
    Pick(List("TMSpeedBox"), 4); // RF64
    Type(CodeEdit(), 8, "0102030405");
    Ok();
    EXPECT_EQ(Record(0).Type, 128);
    EXPECT_EQ(Record(0).Code, Code({0x00, 0x05, 0x04, 0x03, 0x02, 0x01, 0x06}));

    // RF8 cannot be chosen, but a key that has it keeps it.
    Put(1, 128, Code({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x01}));
    Open(1);
    EXPECT_EQ(Form.windowTitle(), "Edit key.");
    EXPECT_EQ(List("TMSpeedBox").currentIndex(), -1);
    Ok();
    EXPECT_EQ(Record(1).Code, Code({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x01}));
}

TEST_F(KeyEditorDialogTest, AskManSizeShowsBanksAndKeepsTheOthers)
{
    CodeArea code = Code({0x05, 28});
    for (std::size_t i = 4; i < 32; ++i) {
        code[i] = static_cast<std::uint8_t>(i);
    }
    Put(2, 130, code);
    Open(2);
    EXPECT_EQ(List("RFSpeedBox").currentText(), "RF50");
    EXPECT_EQ(List("RFLenBox").currentText(), "224 bit");
    EXPECT_EQ(VisibleBanks(), 7);
    EXPECT_EQ(Bank(0).displayText(), " 04 05 06 07");
    EXPECT_EQ(Bank(6).displayText(), " 1C-1D-1E-1F");

    Pick(List("RFLenBox"), 2); // 96 bit
    EXPECT_EQ(VisibleBanks(), 3);
    EXPECT_TRUE(Child<QLabel>(Form, "Block2Label").isVisible());
    EXPECT_FALSE(Child<QLabel>(Form, "Block3Label").isVisible());
    Type(Bank(1), 2, "aabbccdd");
    Ok();
    code[1] = 12;
    code[8] = 0xAA, code[9] = 0xBB, code[10] = 0xCC, code[11] = 0xDD;
    EXPECT_EQ(Record(2).Code, code);
}

TEST_F(KeyEditorDialogTest, FixedRateMultiBankTypes)
{
    struct Case {
        int Index;
        std::uint8_t Type;
        std::uint8_t Rate;
        std::uint8_t Length;
        int Banks;
    };
    for (const Case& c : {Case{11, 136, 4, 12, 3}, Case{12, 139, 3, 16, 4}}) {
        SCOPED_TRACE(c.Type);
        Open(3);
        Pick(List("KeyTypeBox"), c.Index);
        EXPECT_FALSE(List("RFSpeedBox").isVisible());
        EXPECT_FALSE(List("RFLenBox").isVisible());
        EXPECT_EQ(VisibleBanks(), c.Banks);
        Type(Bank(0), 2, "01020304");
        Ok();
        EXPECT_EQ(Record(3).Type, c.Type);
        EXPECT_EQ(Record(3).Code, Code({c.Rate, c.Length, 0, 0, 1, 2, 3, 4}));
        test::PutRecord(Ws, Ws.CurrentSlot(), 3, KeyRecord{});
    }
}

TEST_F(KeyEditorDialogTest, TexcomCrcBoxFillsByteSevenUntilTheNextChange)
{
    Open(0);
    Pick(List("KeyTypeBox"), 13);
    ASSERT_TRUE(CrcBox().isVisible());
    Type(CodeEdit(), 8, "112233445566");
    QTest::keyClick(&CrcBox(), Qt::Key_Space);
    QTest::keyClick(&CrcBox(), Qt::Key_Space);
    EXPECT_EQ(CodeText(), " code: 11 22 33 44 55 66");
    CodeArea expected = Code({0x66, 0x55, 0x44, 0x33, 0x22, 0x11});
    expected[7] = DallasCrc8(expected, 7);
    Ok();
    EXPECT_EQ(Record(0).Code, expected);

    Open(0);
    Type(CodeEdit(), 8, "1");
    Ok();
    expected[7] = 0;
    EXPECT_EQ(Record(0).Code, expected);
}

TEST_F(KeyEditorDialogTest, MultiBankRecordOfLengthZero)
{
    for (const int type : {130, 132, 133}) {
        SCOPED_TRACE(type);
        Put(4, type, Code({0x00, 0x00, 0x00, 0x00, 0xDE, 0xAD, 0xBE, 0xEF}));
        Open(4);
        EXPECT_EQ(List("RFLenBox").currentIndex(), -1);
        EXPECT_EQ(List("RFSpeedBox").currentIndex(), -1);
        EXPECT_EQ(VisibleBanks(), 0);
        Ok();
        EXPECT_EQ(Record(4).Code, Code({0x01, 0x00, 0x00, 0x00, 0xDE, 0xAD, 0xBE, 0xEF}));
    }
}

TEST_F(KeyEditorDialogTest, TypesWithoutLayoutKeepTypeAndWholeCodeArea)
{
    Put(0, 3, Code({0x01, 0x34, 0x12, 0x01}));
    for (const int type : {134, 137, 138}) {
        SCOPED_TRACE(type);
        Open(0);
        Cancel();
        CodeArea code{};
        for (std::size_t i = 0; i < code.size(); ++i) {
            code[i] = static_cast<std::uint8_t>(0xA0 + i);
        }
        Put(1, type, code);
        Ws.SetModified(Ws.CurrentSlot(), false);
        Open(1);
        EXPECT_EQ(List("KeyTypeBox").currentIndex(), -1);
        EXPECT_EQ(CodeText(), " code: 12 34"); // the previous layout stays
        Type(CodeEdit(), 8, "99");
        EXPECT_FALSE(OkButton().isEnabled()); // nothing can be entered for such a type
        Open(1);
        Ok();
        EXPECT_EQ(Record(1).Type, type);
        EXPECT_EQ(Record(1).Code, code);
        EXPECT_TRUE(Ws.Current()->Modified);
    }
}

TEST_F(KeyEditorDialogTest, WorkModeZeroKeepsAnEmMarinKeyItCannotList)
{
    Config.SetWorkMode(WorkMode::Lark);
    Put(0, 128, Code({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}));
    Open(0);
    EXPECT_EQ(List("KeyTypeBox").count(), 4);
    EXPECT_EQ(List("KeyTypeBox").currentIndex(), -1);
    EXPECT_TRUE(List("TMSpeedBox").isVisible());
    EXPECT_EQ(List("TMSpeedBox").currentText(), "RF64");
    EXPECT_EQ(CodeText(), " code: 05 04 03 02 01");
    Ok();
    EXPECT_EQ(Record(0).Type, 128);
    EXPECT_EQ(Record(0).Code, Code({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}));
}

TEST_F(KeyEditorDialogTest, WorkingStateCarriesOverBetweenOpenings)
{
    const CodeArea cyfral = Code({0x01, 0x34, 0x12, 0x01, 0, 0, 0, 0x5A});
    Put(0, 3, cyfral);
    Open(0);
    Type(CodeEdit(), 8, "77");
    Cancel();
    EXPECT_EQ(Record(0).Code, cyfral);
    EXPECT_FALSE(Ws.Current()->Modified);

    // The type carries over; the code starts from the defaults until the template type matches.
    Open(9);
    EXPECT_EQ(List("KeyTypeBox").currentText(), "Cyfral (DC-2000)");
    EXPECT_EQ(CodeText(), " code: 00 00");
    Type(CodeEdit(), 8, "5678");
    Form.close(); // the close box stores nothing either
    EXPECT_EQ(Record(9).Type, 0);
    Open(9);
    EXPECT_EQ(CodeText(), " code: 56 78");

    // A change of type resets the code, and so does changing back.
    Pick(List("KeyTypeBox"), Dallas);
    EXPECT_EQ(CodeText(), " type: 01 code: 00 00 00 00 00 00 crc: 00");
    Pick(List("KeyTypeBox"), Cyfral);
    EXPECT_EQ(CodeText(), " code: 00 00");
    Type(CodeEdit(), 8, "5678");
    Ok();
    CodeArea expected = Code({0x01, 0x78, 0x56, 0x01});
    expected[7] = DallasCrc8(expected, 7);
    EXPECT_EQ(Record(9).Code, expected);
}

TEST_F(KeyEditorDialogTest, ChosenDataRateSurvivesCancel)
{
    Open(0);
    Pick(List("KeyTypeBox"), AskMan);
    Pick(List("RFSpeedBox"), 5); // RF100
    Ok();
    ASSERT_EQ(Record(0).Code[0], 7);
    for (int i = 0; i < 3; ++i) {
        Open(1);
        EXPECT_EQ(List("RFSpeedBox").currentText(), "RF100");
        Cancel();
    }

    Open(1);
    Pick(List("KeyTypeBox"), EmMarin);
    Pick(List("TMSpeedBox"), 2); // RF40
    Type(CodeEdit(), 8, "1");
    Cancel();
    Open(1);
    EXPECT_EQ(List("TMSpeedBox").currentText(), "RF40");
    EXPECT_EQ(CodeText(), " code: 10 00 00 00 00");
    Ok();
    EXPECT_EQ(Record(1).Code, Code({0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x04}));
}

TEST_F(KeyEditorDialogTest, CodeChecksKeepOkDisabledButTheBytesAreRead)
{
    struct Case {
        int Index;
        const char* Keys;
        bool Ok;
        std::size_t Byte;
        std::uint8_t Value;
    };
    const Case cases[] = {
        {Metakom, "00000001", false, 1, 0x01}, // odd parity
        {Metakom, "00000003", true, 1, 0x03},
        {Indala, "0000000040", false, 0, 0x40}, // 32 zero bits in a row
        {Indala, "FF00010040", true, 0, 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Keys);
        Open(0);
        Pick(List("KeyTypeBox"), c.Index);
        EXPECT_TRUE(OkButton().isEnabled());
        Type(CodeEdit(), 8, c.Keys);
        EXPECT_EQ(OkButton().isEnabled(), c.Ok);
        EXPECT_EQ(Form.State().ContactCode[c.Byte], c.Value);
        Cancel();
    }
}

TEST_F(KeyEditorDialogTest, HidEntryTakesNumbersModuloTheirFields)
{
    Open(0);
    Pick(List("KeyTypeBox"), HidH10301);
    EXPECT_EQ(CodeText(), " code: 000-00000");
    Type(CodeEdit(), 8, "300");
    Type(CodeEdit(), 12, "70000");
    Ok();
    EXPECT_EQ(Record(0).Type, 129);
    const HidCard card = HidDecode26(Record(0).Code, 1);
    EXPECT_TRUE(card.Ok);
    EXPECT_EQ(card.Facility, 44);
    EXPECT_EQ(card.Number, 4464);
}

TEST_F(KeyEditorDialogTest, CaptionsInEachLanguage)
{
    const struct {
        Language In;
        const char* Create;
        const char* Edit;
        const char* KeyType;
        const char* Cancel;
        const char* Settings;
        const char* Speed;
        const char* Crc;
        const char* Size;
        const char* Block;
    } cases[] = {
        {Language::English, "Create key.", "Edit key.", "Key type", "Cancel", "Settings", "Speed:", "     CRC - auto",
         "Size:", "Block 4:"},
        {Language::Russian, "Создание ключа.", "Редактирование ключа.", "Тип ключа", "Отмена", "Параметры",
         "Скорость:", "CRC - автомат", "Объем:", "Блок 4:"},
        {Language::Ukrainian, "Створення ключа.", "Редагування ключа.", "Тип ключа", "Скасувати", "Параметри",
         "Швидкість:", "CRC - автоматично", "Обсяг:", "Блок 4:"},
    };
    Put(1, 128, Code({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x04}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Create);
        Lang = c.In;
        Open(1);
        EXPECT_EQ(Form.windowTitle(), QString::fromUtf8(c.Edit));
        Cancel();
        Open(0);
        EXPECT_EQ(Form.windowTitle(), QString::fromUtf8(c.Create));
        EXPECT_EQ(Child<QGroupBox>(Form, "KeyTypeFrame").title(), QString::fromUtf8(c.KeyType));
        EXPECT_EQ(OkButton().text(), "OK");
        EXPECT_EQ(Child<QPushButton>(Form, "EditorChancelButton").text(), QString::fromUtf8(c.Cancel));
        for (const char* box : {"TMBox", "MBBox"}) {
            EXPECT_EQ(Child<QGroupBox>(Form, box).title(), QString::fromUtf8(c.Settings));
        }
        for (const char* label : {"TMSpeedLabel", "RFSpeedLabel"}) {
            EXPECT_EQ(Child<QLabel>(Form, label).text(), QString::fromUtf8(c.Speed));
        }
        EXPECT_EQ(CrcBox().text(), QString::fromUtf8(c.Crc));
        EXPECT_EQ(Child<QLabel>(Form, "RFLenBoxLabel").text(), QString::fromUtf8(c.Size));
        EXPECT_EQ(Child<QLabel>(Form, "Block4Label").text(), QString::fromUtf8(c.Block));
        // A caption ends where its field starts: it must be wide enough for its words.
        for (const char* name : {"TMSpeedLabel", "RFSpeedLabel", "RFLenBoxLabel", "Block4Label"}) {
            const QLabel& caption = Child<QLabel>(Form, name);
            EXPECT_GE(caption.width(), caption.fontMetrics().horizontalAdvance(caption.text())) << name;
        }
        Cancel();
    }
    Lang = Language::English;
}

TEST_F(KeyEditorDialogTest, RussianTemplatesAndCaptions)
{
    Lang = Language::Russian;
    Open(0);
    EXPECT_EQ(Form.windowTitle(), "Создание ключа.");
    EXPECT_EQ(Child<QGroupBox>(Form, "KeyTypeFrame").title(), "Тип ключа");
    EXPECT_EQ(Child<QPushButton>(Form, "EditorChancelButton").text(), "Отмена");
    EXPECT_EQ(CrcBox().text(), "CRC - автомат");
    EXPECT_EQ(Child<QLabel>(Form, "Block4Label").text(), "Блок 4:");
    EXPECT_EQ(CodeText(), " модель: 01 код: 00 00 00 00 00 00 crc: 00");
    Type(CodeEdit(), 18, "0000000000ff");
    CodeArea expected = Code({0x01, 0xFF});
    expected[7] = DallasCrc8(expected, 7);
    Ok();
    EXPECT_EQ(Record(0).Code, expected);
}

TEST_F(KeyEditorDialogTest, OpensInTheCodeFieldWithEnterForOkAndEscapeForCancel)
{
    Form.activateWindow();
    // Escape cancels from any field; Enter confirms from any field, the lists included.
    Open(0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    EXPECT_EQ(QApplication::focusWidget(), &CodeEdit());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Record(0).Type, 0);

    Open(0);
    List("KeyTypeBox").setFocus();
    QTest::keyClick(&List("KeyTypeBox"), Qt::Key_Return);
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Record(0).Type, 1);

    // A multi-bank key opens in its first bank; Tab then walks the banks in order.
    Put(1, 130, Code({0x06, 8}));
    Open(1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    EXPECT_EQ(QApplication::focusWidget(), &Bank(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Bank(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_FALSE(Form.isVisible());
}

TEST_F(KeyEditorDialogTest, TabOrderFollowsTheLayout)
{
    Open(0);
    QStringList order;
    QWidget* widget = &List("KeyTypeBox");
    for (int step = 0; step < 6; ++step) {
        order << widget->objectName();
        do {
            widget = widget->nextInFocusChain();
        } while (!(widget->isVisibleTo(&Form) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)));
    }
    EXPECT_EQ(order, (QStringList{"KeyTypeBox", "ModelComboBox", "CodeEdit", "TMCRCCheckBox", "EditorOkButton",
                                  "EditorChancelButton"}));
    Cancel();
}

TEST_F(KeyEditorDialogTest, EveryCodeByteOpensAndStoresSafely)
{
    // Code areas filled with one byte: the edges of the data-rate codes (0, 1, 2, 8, 9), of the bank
    // lengths (4 to 28 in steps of 4, 29 and 32 overstate them), of one hex digit and of the H10301
    // flag bits, the sign bit, the byte the code page lacks, and the top.
    constexpr int values[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x08, 0x09, 0x0F, 0x10,
                              0x1C, 0x1D, 0x1F, 0x20, 0x7F, 0x80, 0x98, 0xFE, 0xFF};
    for (int type = 0; type < 256; ++type) {
        if (!IsUsedType(static_cast<std::uint8_t>(type))) {
            continue;
        }
        for (const int value : values) {
            SCOPED_TRACE(testing::Message() << type << " " << value);
            CodeArea code;
            code.fill(static_cast<std::uint8_t>(value));
            Put(0, type, code);
            Open(0);
            Ok();
            ASSERT_EQ(Record(0).Type, type);
            if (IsMultiBankType(static_cast<std::uint8_t>(type)) && type != 134) {
                EXPECT_LE(Record(0).Code[1], 28);
            }
        }
    }
}

// The editor as the main window opens it: a double click on a data row outside the comments.
class EditorInMainWindowTest : public test::MainWindowFixture {
protected:
    test::NoDevice Device;
};

TEST_F(EditorInMainWindowTest, DoubleClickOpensTheEditorCentredAndOkRefreshesTheGrid)
{
    MainWindow& form = StartWindow(Device.Link());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    KeyGrid& grid = form.Grid();
    test::PutRecord(form.Ws(), form.Ws().CurrentSlot(), 3,
                    KeyRecord{.Type = 3, .Code = Code({0x01, 0x34, 0x12, 0x01})});
    form.RefreshView();
    KeyEditorDialog& editor = form.KeyEditor();

    const auto doubleClick = [&grid](int record, int column) {
        const QPoint pos = grid.visualRect(grid.model()->index(record, column)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, pos);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, pos);
    };
    doubleClick(3, KeyGridModel::CommentColumn);
    EXPECT_FALSE(editor.isVisible());
    QTest::keyClick(grid.TextEdit(), Qt::Key_Escape); // leaves the comment editor unchanged
    ASSERT_FALSE(form.Ws().Current()->Modified);

    doubleClick(3, KeyGridModel::CodeColumn);
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.windowTitle(), "Edit key.");
    EXPECT_EQ(editor.windowModality(), Qt::ApplicationModal);
    const QPoint offset = editor.frameGeometry().center() - form.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2)
        << editor.frameGeometry().x() << "," << editor.frameGeometry().y() << " " << editor.frameGeometry().width()
        << "x" << editor.frameGeometry().height() << " main " << form.frameGeometry().x() << ","
        << form.frameGeometry().y() << " " << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    Type(Child<QLineEdit>(editor, "CodeEdit"), 8, "9999");
    QTest::mouseClick(&Child<QPushButton>(editor, "EditorOkButton"), Qt::LeftButton);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(form.Ws().Current()->Modified);
    EXPECT_EQ(grid.model()->data(grid.model()->index(3, KeyGridModel::CodeColumn)).toString(), " 9999 ");
    EXPECT_EQ(grid.SelectedRecords(), (std::pair{3, 3}));

    doubleClick(7, KeyGridModel::TypeColumn);
    EXPECT_EQ(editor.windowTitle(), "Create key.");
    QTest::mouseClick(&Child<QPushButton>(editor, "EditorChancelButton"), Qt::LeftButton);
    EXPECT_EQ(form.Ws().Current()->Records[7].Type, 0);
}

} // namespace
} // namespace tessaly

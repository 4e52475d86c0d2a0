// SPDX-License-Identifier: MIT
// The question editor: what it proposes for a new question, what it reads back for a
// modified one, the rows it writes (all eleven columns in table order, option D scrambled,
// the text trimmed, quotes and line breaks as typed), picture import into the image folder,
// the saves it refuses or reports as failed, and the exam drawing on the changed bank.
#include "bankfixture.h"
#include "lockedbank.h"
#include "pointeratstatements.h"
#include "unprivileged.h"

#include "bank/bankcommon.h"
#include "bank/frmedit.h"
#include "bank/frmmanager.h"
#include "bank/questiongrid.h"
#include "controls/base/windowlook.h"
#include "core/connection.h"
#include "core/papergen.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The exact text of the notice a successful save shows. Tests compare recorded message texts
// against it, so it must match the wording character for character.
const QString Saved = QStringLiteral("记录保存成功！");
// The title expected on the critical boxes of a refused or failed save. The success notice and the
// unreadable-picture box carry other titles, and the tests check those separately.
const QString SaveErrorTitle = QStringLiteral("Brivon驾校考试系统");

QByteArray formatOf(const QString &path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}
} // namespace

// A Qt Test class. Each test function gets a fresh BankFixture, and helpers open the manager and
// editor in the order the program does. Message boxes and file dialogs go through MessageBox and
// FileDialog, whose recorded calls (shown(), setNextFileName) let the tests read what would have
// been said and script what the user picks.
class TestBankEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<BankFixture> m_fx;
    // A QPointer, so it turns null once the manager is deleted. Several tests delete it themselves
    // before opening another editor or switching folders, and cleanup then deletes a null pointer,
    // which does nothing.
    QPointer<frmManager> m_manager;

    // The manager on the chapter of the given list index, and the editor over it for adding
    // or for modifying the given grid row.
    frmedit *openEditor(bool modify, int chapter = 0, int row = 1) {
        // A new manager is made on every call and the previous one is not deleted here. A test
        // that opens a second editor deletes m_manager.data() first; otherwise the first manager
        // would be lost.
        m_manager = new frmManager;
        m_manager->DataCombo1->setCurrentIndex(chapter);
        // Grid row 0 is the heading row: a chapter with four questions reports five rows, and its
        // fourth question sits in row 4. The default row 1 is therefore the chapter's first
        // question.
        m_manager->MS1->setRow(row);
        // EditMode is shared program state, not a member: false means adding and true means
        // modifying. It is set before the editor exists, so the editor is built in the chosen
        // mode.
        EditMode = modify;
        auto *editor = new frmedit(m_manager);
        // The editor is shown so that isVisible() means something. A successful save leaves it
        // hidden or deleted, while a refused or failed save keeps it visible with the input
        // intact.
        editor->show();
        return editor;
    }

    // Writes all inputs the way a user would. options.value(i) gives an empty string past the
    // list's end, so passing {} clears all four option boxes. The type and answer default to a
    // choice question with answer C.
    void fill(frmedit *e, const QString &number, const QString &text, const QStringList &options,
              const QString &type = QStringLiteral("选择题"), const QString &answer = QStringLiteral("C")) {
        // Text2[1] is the question-number box. Text2[0] holds the id, which the editor proposes
        // and keeps disabled.
        e->Text2[1]->setText(number);
        e->Text1->setPlainText(text);
        for (int i = 0; i < 4; ++i)
            e->Text4[std::size_t(i)]->setText(options.value(i));
        e->Combo1->setCurrentText(type);
        e->Combo2->setCurrentText(answer);
    }

    // Chooses a picture through the scripted file dialog.
    void choose(frmedit *e, const QString &path) {
        // The next file dialog returns this path, and an empty path stands for Cancel. Clicking
        // Command1, the picture button, opens the dialog, so the choice goes through the same
        // handler as a real click.
        FileDialog::setNextFileName(path);
        QTest::mouseClick(e->Command1, Qt::LeftButton);
    }

    // The program's code works on the program folder there from now on.
    static void useProgramFolder(const QString &folder) {
        // The order matters. DbConnectionString is a stored value, so it is computed only after
        // SetAppFolder. Otherwise later connections would still reach the previous folder's bank.
        SetAppFolder(folder);
        DbConnectionString = GetConnectionString();
    }

    // Every entry of the image folder with what it holds (a digest, short in a failure).
    QMap<QString, QByteArray> imageFiles() const {
        // A QMap keeps the entries sorted by name. Comparing two maps therefore checks both which
        // files exist and what each holds, and the hex SHA-1 keeps a failed comparison's printout
        // short.
        QMap<QString, QByteArray> files;
        for (const QString &e : m_fx->imageEntries())
            files[e] =
                QCryptographicHash::hash(BankFixture::fileBytes(m_fx->imagePath(e)), QCryptographicHash::Sha1)
                    .toHex();
        return files;
    }
    // Counts the entries IsPictureJournalName recognises; a bool adds as 0 or 1. A count of 1
    // means an unfinished save's record is still in the image folder, and 0 means it was settled.
    int journalCount() const {
        int n = 0;
        for (const QString &e : m_fx->imageEntries())
            n += IsPictureJournalName(e);
        return n;
    }

    // A picture file outside the program folder, for the file dialog to pick; empty when it
    // cannot be written.
    QString pickable(Qt::GlobalColor colour) const {
        // The colour's numeric value goes into the file name, so red and blue picks get different
        // files. The file sits outside the program folder, so choosing it is an import, never a
        // file already in the image folder.
        const QString path = m_fx->outsidePath(QStringLiteral("picked-%1.bmp").arg(int(colour)));
        return BankFixture::samplePicture(colour).save(path, "BMP") ? path : QString();
    }

    // A save of question 1 with a new picture and a new text, stopped at that step as a
    // kill stops it; the program is gone after it.
    void stoppedSave(int step, const QString &picked) {
        // Always modifies the first chapter's first question. The stop predicate matches one
        // numeric PictureSaveStep and SaveQuestion ends there. The predicate is cleared straight
        // after so later saves in the same test run to the end, and the manager is deleted so that
        // only what is on disk remains, as after a killed program.
        frmedit *e = openEditor(true, 0, 1);
        choose(e, picked);
        e->Text1->setPlainText(QStringLiteral("改过的题干"));
        SetPictureSaveStop([step](PictureSaveStep s) { return int(s) == step; });
        e->SaveQuestion();
        SetPictureSaveStop({});
        delete m_manager.data();
    }

    // Rows come in id order, so before and after lists compare position by position. With the
    // fixture's six questions, index 4 is question 5.
    QList<QStringList> allRows() {
        QList<QStringList> rows;
        for (const QVariant &id : m_fx->column(QStringLiteral("select id from test order by id")))
            rows << m_fx->questionRow(id.toInt());
        return rows;
    }

private slots:
    // Qt Test runs this before every test function and every data row. Each case therefore starts
    // from an untouched bank and image folder, and a failed setUp stops the case at once.
    void init() {
        m_fx = std::make_unique<BankFixture>();
        QVERIFY(m_fx->setUp());
    }
    void cleanup() {
        // The widgets go first, while the fixture's folder and bank still exist; the fixture is
        // then reset, which removes them.
        delete m_manager.data(); // and the editor with it
        m_fx.reset();
    }

    // Pins the editor's fixed geometry, captions and starting focus. The title is the executable's
    // base name followed by the editor's caption.
    void layout() {
        frmedit *e = openEditor(false);
        QCOMPARE(e->windowTitle(), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                                       QStringLiteral("试题编辑"));
        QCOMPARE(e->size(), QSize(702, 436));
        QCOMPARE(e->Picture1->geometry(), QRect(19, 55, 663, 366));
        QCOMPARE(e->Text1->geometry(), QRect(0, 0, 457, 177));
        QCOMPARE(e->Text2[0]->geometry(), QRect(536, 0, 105, 25));
        QCOMPARE(e->Combo2->geometry(), QRect(536, 96, 105, 20));
        QCOMPARE(e->Image1->geometry(), QRect(472, 128, 169, 153));
        QCOMPARE(e->Text4[3]->geometry(), QRect(48, 256, 409, 18));
        QCOMPARE(e->Text2[5]->geometry(), QRect(72, 288, 433, 25));
        QCOMPARE(e->Command1->geometry(), QRect(512, 288, 25, 25));
        QCOMPARE(e->Text3->geometry(), QRect(8, 320, 97, 25));
        QCOMPARE(e->Command2->geometry(), QRect(544, 328, 81, 25));
        QCOMPARE(e->Command2->text(), QStringLiteral("加入题库"));
        QCOMPARE(e->Label1[3]->text(), QStringLiteral("标准答案："));
        QCOMPARE(e->Label1[9]->text(), QStringLiteral("答案D："));
        QCOMPARE(e->Label1[9]->pos(), QPoint(8, 256));
        // The Label1 array has a gap: there is no label at index 5, so that slot is null.
        QVERIFY(!e->Label1[5]);
        QVERIFY(!e->Command1->icon().isNull());
        // Typing starts in the question-text box.
        QCOMPARE(e->focusWidget(), e->Text1);
    }

    // The picture button has no back colour of its own: its face is the system's button face,
    // as the exam's answer buttons, and never the content panel's colour around it.
    void pictureButtonFace() {
        frmedit *e = openEditor(false);
        // If the system face happened to equal the panel colour, the pixel comparisons below would
        // pass whatever the button painted. This guard keeps the test meaningful.
        const QColor systemFace = QApplication::palette().color(QPalette::Button);
        QVERIFY(systemFace.rgb() != PanelColour.rgb());
        const QImage image = e->Command1->grab().toImage();
        // Inside the two-pixel edge, in the corner the icon leaves free.
        const qreal dpr = e->Command1->devicePixelRatioF();
        const QPoint inside(qCeil(2 * dpr), qCeil(2 * dpr));
        QCOMPARE(image.pixelColor(inside).name(), systemFace.name());
        // The mirrored corner on the right: with a width of 25 at ratio 1, x = 25 - 1 - 2 = 22.
        QCOMPARE(image.pixelColor(image.width() - 1 - inside.x(), inside.y()).name(), systemFace.name());
    }

    // For each chapter index, the question number the editor proposes. A chapter without questions
    // gets an empty proposal.
    void newQuestionProposal_data() {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("number");
        QTest::newRow("after 1.1.1.9") << 0 << QStringLiteral("1.1.1.10");
        QTest::newRow("after 2.1.1.3") << 1 << QStringLiteral("2.1.1.4");
        QTest::newRow("empty chapter") << 2 << QString();
    }
    void newQuestionProposal() {
        QFETCH(int, chapter);
        QFETCH(QString, number);
        frmedit *e = openEditor(false, chapter);
        // Ids run across the whole table: the next after the largest, not the chapter's
        // count plus one.
        QCOMPARE(e->Text2[0]->text(), QStringLiteral("7"));
        QVERIFY(!e->Text2[0]->isEnabled());
        QCOMPARE(e->Text2[1]->text(), number);
        // The type box has two entries with the true/false type first, and that is the default.
        // The answer box has six entries, A first and the "wrong" answer last, and starts at A.
        QCOMPARE(e->Combo1->currentText(), QStringLiteral("判断题"));
        QCOMPARE(e->Combo1->count(), 2);
        QCOMPARE(e->Combo1->itemText(1), QStringLiteral("选择题"));
        QCOMPARE(e->Combo2->currentText(), QStringLiteral("A"));
        QCOMPARE(e->Combo2->count(), 6);
        QCOMPARE(e->Combo2->itemText(5), QStringLiteral("错"));
        QVERIFY(e->Text1->toPlainText().isEmpty());
        for (QLineEdit *box : e->Text4)
            QVERIFY(box->text().isEmpty());
        // Both picture boxes start empty and disabled: the chosen path (Text2[5]) and the
        // picture's name (Text3).
        QVERIFY(e->Text2[5]->text().isEmpty() && !e->Text2[5]->isEnabled());
        QVERIFY(e->Text3->text().isEmpty() && !e->Text3->isEnabled());
        QVERIFY(e->previewPicture().isNull());
    }

    // NextQuestionNumber adds one to the fourth dot-separated part, read as an integer, and drops
    // anything after it. "05" reads as 5 and gives 6. With fewer than four parts, a non-numeric
    // fourth part or empty input, it proposes nothing.
    void nextQuestionNumber_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("next");
        QTest::newRow("9 to 10") << "1.2.3.9"
                                 << "1.2.3.10";
        QTest::newRow("leading zero dropped") << "1.2.3.05"
                                              << "1.2.3.6";
        QTest::newRow("parts after the fourth dropped") << "1.2.3.4.7"
                                                        << "1.2.3.5";
        QTest::newRow("three parts") << "1.2.3"
                                     << "";
        QTest::newRow("fourth no number") << "1.2.3.x"
                                          << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void nextQuestionNumber() {
        QFETCH(QString, last);
        QFETCH(QString, next);
        QCOMPARE(NextQuestionNumber(last), next);
    }

    // Checking the column order first makes the row indices used throughout meaningful: 4 is the
    // text, 8 option D, 9 the answer and 10 the picture name.
    void addingStoresAllColumnsInTableOrder() {
        QCOMPARE(m_fx->columnNames(),
                 (QStringList{"id", "testid", "testname", "testtype", "testcontent", "selecta", "selectb",
                              "selectc", "selectd", "sdtjdg", "picture"}));
        frmedit *e = openEditor(false, 1);
        QPointer<frmedit> editor(e);
        // Quotes, a semicolon, "--", a line break and surrounding blanks. The stored row must
        // equal the typed text with only the outer blanks removed, and the table must still be
        // there afterwards.
        const QString text = QStringLiteral("  他说\"停车\"，'立即'停下；\n第二行 -- ; drop table test  ");
        const QStringList options{QStringLiteral("a'b"), QStringLiteral("x\"y"), QStringLiteral("丙; --"),
                                  QStringLiteral("丁 'D' \"选项\"")};
        fill(e, QStringLiteral("2.1.1.4"), text, options);
        QTest::mouseClick(e->Command2, Qt::LeftButton);

        // Exactly one box is shown: the success notice, with its own title and no icon.
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].text, Saved);
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("提示"));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::NoIcon);
        const QStringList row = m_fx->questionRow(7);
        QCOMPARE(row.size(), 11);
        QCOMPARE(row.mid(0, 8),
                 (QStringList{"7", "0200007", "2.1.1.4", "选择题",
                              QStringLiteral("他说\"停车\"，'立即'停下；\n第二行 -- ; drop table test"),
                              options[0], options[1], options[2]}));
        // Option D is stored passed through XorText with ScrambleKey. Applying XorText again with
        // the same key gives the plain text back.
        QVERIFY(row[8] != options[3]); // stored scrambled
        QCOMPARE(XorText(ScrambleKey, row[8]), options[3]);
        // The answer is C and the picture name is empty because no picture was chosen.
        QCOMPARE(row.mid(9), (QStringList{"C", ""}));
        QCOMPARE(m_fx->questionCount(), 7);

        // The manager lists the chapter again, the new question last, option D in plain text.
        const QuestionGrid *g = m_manager->MS1;
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(4, 1), QStringLiteral("7"));
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral("4"));
        QCOMPARE(g->TextMatrix(4, 9), options[3]);
        QCOMPARE(g->TextMatrix(1, 9), QStringLiteral("选项D4"));
        // Either outcome of a successful save is accepted here: the editor deleted, which nulls
        // the QPointer, or merely hidden.
        QVERIFY(!editor || !editor->isVisible());
    }

    void addedQuestionReachesTheExam() {
        frmedit *e = openEditor(false, 0);
        fill(e, e->Text2[1]->text(), QStringLiteral("新加的题"),
             {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")});
        e->SaveQuestion();
        QCOMPARE(m_fx->messages(), QStringList{Saved});
        // Every class draws every question of chapter 01.
        QString why;
        // On failure, GenerateExamPaper fills the reason, which becomes the test's failure
        // message.
        QVERIFY2(GenerateExamPaper(0, &why), qPrintable(why));
        const QVariantList drawn = m_fx->column(QStringLiteral("select testid from testciles"));
        QCOMPARE(drawn.size(), 7);
        QVERIFY(drawn.contains(QVariant(QStringLiteral("7"))));
        // The check reads the new question's row back through 查询1, picked by its text and an empty
        // select_key.
        auto paper =
            ExecSQL(QStringLiteral("select testcontent, selectd, testname from 查询1 where select_key = '' "
                                   "and testcontent = ?"),
                    {QStringLiteral("新加的题")});
        QVERIFY(paper && paper->onRow());
        // Option D is still scrambled in what the exam reads, so it is unscrambled before the
        // comparison.
        QCOMPARE(XorText(ScrambleKey, paper->value(1).toString()), QStringLiteral("丁"));
        QCOMPARE(paper->value(2).toString(), QStringLiteral("1.1.1.10"));
    }

    // Input missing the text, the number, or both.
    void incompleteSaveDoesNothing_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("no text") << QStringLiteral("1.1.1.10") << QString();
        QTest::newRow("no number") << QString() << QStringLiteral("题干");
        QTest::newRow("neither") << QString() << QString();
    }
    void incompleteSaveDoesNothing() {
        QFETCH(QString, number);
        QFETCH(QString, text);
        frmedit *e = openEditor(false);
        fill(e, number, text, {});
        e->SaveQuestion();
        // Incomplete input is refused silently: no box, no new row, and the editor stays open.
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(m_fx->questionCount(), 6);
        QVERIFY(e->isVisible());
    }

    // A text of blanks is not refused as missing. It passes the completeness check and is stored
    // empty after trimming, so the check looks at the text before it is trimmed.
    void blanksOnlyTextIsStoredEmpty() {
        frmedit *e = openEditor(false);
        fill(e, QStringLiteral("1.1.1.10"), QStringLiteral("    "), {}, QStringLiteral("判断题"),
             QStringLiteral("对"));
        e->SaveQuestion();
        QCOMPARE(m_fx->messages(), QStringList{Saved});
        QCOMPARE(m_fx->questionRow(7).value(4), QString());
        QCOMPARE(m_fx->questionRow(7).value(9), QStringLiteral("对"));
    }

    // Modifying fills every box from grid row 1, question 1: option D appears in plain text, Text3
    // holds the stored picture name, and the preview shows that file at its 40 x 30 size.
    void modifyShowsTheGridRow() {
        frmedit *e = openEditor(true, 0, 1);
        QCOMPARE(e->Text2[0]->text(), QStringLiteral("1"));
        QCOMPARE(e->Text2[1]->text(), QStringLiteral("1.1.1.1"));
        QCOMPARE(e->Combo1->currentText(), QStringLiteral("选择题"));
        QCOMPARE(e->Combo2->currentText(), QStringLiteral("B"));
        QCOMPARE(e->Text1->toPlainText(), QStringLiteral("第1道题的题干"));
        QCOMPARE(e->Text4[0]->text(), QStringLiteral("选项A1"));
        QCOMPARE(e->Text4[3]->text(), QStringLiteral("选项D1")); // plain
        QCOMPARE(e->Text3->text(), QString::fromLatin1(BankFixture::Picture));
        QCOMPARE(e->previewPicture().size(), QSize(40, 30));
        QVERIFY(e->Text2[5]->text().isEmpty());
    }

    void unchangedModifyKeepsTheRowAndTrimsTheText() {
        // Pads the stored text with blanks so the save can be seen to trim even when the user
        // changed nothing.
        QVERIFY(
            m_fx->exec({QStringLiteral("update test set testcontent = '  前后有空格  ', testid = '0100001' "
                                       "where id = 1")}));
        // The question's picture file holds PNG data until the save writes it again.
        const QString picture = m_fx->imagePath(QString::fromLatin1(BankFixture::Picture));
        // Rewriting the picture as PNG makes any later rewrite detectable, because saves write
        // pictures as bitmaps.
        QVERIFY(BankFixture::samplePicture(Qt::blue).save(picture, "PNG"));
        const QList<QStringList> before = allRows();
        frmedit *e = openEditor(true, 0, 1);
        e->SaveQuestion();
        QCOMPARE(m_fx->messages(), QStringList{Saved});
        const QList<QStringList> after = allRows();
        QCOMPARE(after.size(), before.size());
        // Only column 4 may differ: its outer blanks are gone. Every other column, option D
        // included, stays byte for byte, and so do the other five rows.
        QStringList expected = before[0];
        expected[4] = QStringLiteral("前后有空格");
        QCOMPARE(after[0], expected); // option D stored exactly as it was
        QCOMPARE(after.mid(1), before.mid(1));
        // No picture was chosen: the picture file is left as it was.
        QCOMPARE(formatOf(picture), QByteArray("png"));
    }

    // Question 5 is grid row 2 of the second chapter. It is renumbered, its type and answer
    // changed, options A to C emptied and option D set to a lone quote. Only that row may change.
    void modifyUpdatesThatQuestionOnly() {
        const QList<QStringList> before = allRows();
        frmedit *e = openEditor(true, 1, 2); // question 5
        fill(e, QStringLiteral("2.1.1.8"), QStringLiteral("改过的\n题干"),
             {QString(), QString(), QString(), QStringLiteral("'")}, QStringLiteral("判断题"),
             QStringLiteral("错"));
        e->SaveQuestion();
        QCOMPARE(m_fx->messages(), QStringList{Saved});
        const QList<QStringList> after = allRows();
        QCOMPARE(after.size(), 6);
        for (int i = 0; i < 6; ++i)
            if (i != 4)
                QCOMPARE(after[i], before[i]);
        QCOMPARE(after[4].mid(0, 5),
                 (QStringList{"5", "0200005", "2.1.1.8", "判断题", QStringLiteral("改过的\n题干")}));
        QCOMPARE(XorText(ScrambleKey, after[4][8]), QStringLiteral("'"));
        QCOMPARE(after[4][9], QStringLiteral("错"));
        // Grid row 2, column 3 shows the new number after the manager reloads.
        QCOMPARE(m_manager->MS1->TextMatrix(2, 3), QStringLiteral("2.1.1.8"));
    }

    // File names whose suffix disagrees with the content, to show that import goes by content.
    void choosingAPicture_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bitmap") << QStringLiteral("sign.bmp") << QByteArray("BMP");
        QTest::newRow("PNG under a .jpg name") << QStringLiteral("sign.jpg") << QByteArray("PNG");
        QTest::newRow("JPEG") << QStringLiteral("photo.jpg") << QByteArray("JPEG");
        QTest::newRow("bitmap under a .jpg name") << QStringLiteral("light.jpg") << QByteArray("BMP");
    }
    void choosingAPicture() {
        QFETCH(QString, file);
        QFETCH(QByteArray, format);
        const QString path = m_fx->outsidePath(file);
        QVERIFY(BankFixture::samplePicture(QColor(200, 40, 40), 64, 48).save(path, format.constData()));
        frmedit *e = openEditor(false, 1);
        // The number has blanks on both sides; the picture name built from it must not.
        fill(e, QStringLiteral(" 2.1.1.4 "), QStringLiteral("看图判断"), {}, QStringLiteral("判断题"),
             QStringLiteral("对"));
        choose(e, path);
        QCOMPARE(FileDialog::shown().size(), 1);
        QCOMPARE(FileDialog::shown()[0].caption, QStringLiteral("打开图片文件"));
        // The dialog opens in the program's image folder, given with native separators.
        QCOMPARE(FileDialog::shown()[0].folder,
                 QDir::toNativeSeparators(m_fx->folder() + QStringLiteral("/image")));
        QCOMPARE(FileDialog::shown()[0].filter, QStringLiteral("图片文件（*.bmp,*.jpg） (*.bmp *.jpg)"));
        QCOMPARE(e->Text2[5]->text(), path);
        QCOMPARE(e->Text3->text(), QStringLiteral("2.1.1.4.jpg")); // the number trimmed
        QCOMPARE(e->previewPicture().size(), QSize(64, 48));
        QVERIFY(MessageBox::shown().isEmpty());

        e->SaveQuestion();
        QCOMPARE(m_fx->messages(), QStringList{Saved});
        const QString written = m_fx->imagePath(QStringLiteral("2.1.1.4.jpg"));
        // Whatever format was chosen, the file written under the .jpg name holds a bitmap of the
        // same size.
        QCOMPARE(formatOf(written), QByteArray("bmp"));
        QCOMPARE(QImage(written).size(), QSize(64, 48));
        QCOMPARE(m_fx->questionRow(7).value(10), QStringLiteral("2.1.1.4.jpg"));
        // QuestionPicture finds the stored name in the image folder and loads it at 64 x 48.
        QCOMPARE(QuestionPicture(QStringLiteral("2.1.1.4.jpg")).size(), QSize(64, 48));
    }

    // The picture name is worked out again from the number at save time, not kept from the moment
    // of choosing.
    void pictureFollowsTheNumberAtSaving() {
        // The row names the file just written, also when the number changed after choosing.
        const QString path = m_fx->outsidePath(QStringLiteral("sign.bmp"));
        QVERIFY(BankFixture::samplePicture(Qt::green).save(path, "BMP"));
        frmedit *e = openEditor(false, 1);
        fill(e, QStringLiteral("2.1.1.4"), QStringLiteral("题干"), {});
        choose(e, path);
        e->Text2[1]->setText(QStringLiteral("2.1.1.5"));
        e->SaveQuestion();
        QCOMPARE(m_fx->questionRow(7).value(10), QStringLiteral("2.1.1.5.jpg"));
        QVERIFY(QFile::exists(m_fx->imagePath(QStringLiteral("2.1.1.5.jpg"))));
    }

    // Cancelling, the empty path, changes nothing: no path, the same name and preview, and no box.
    void cancellingTheDialogKeepsThePicture() {
        frmedit *e = openEditor(true, 0, 1);
        choose(e, QString());
        QVERIFY(e->Text2[5]->text().isEmpty());
        QCOMPARE(e->Text3->text(), QString::fromLatin1(BankFixture::Picture));
        QCOMPARE(e->previewPicture().size(), QSize(40, 30));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The file has a picture suffix but holds plain text.
    void unreadablePictureIsTold() {
        const QString path = m_fx->outsidePath(QStringLiteral("notes.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("no picture here") > 0);
        f.close();
        frmedit *e = openEditor(true, 0, 1);
        // With the number box cleared, the name the editor builds is just ".jpg", which shows when
        // the name is set.
        e->Text2[1]->clear();
        choose(e, path);
        QCOMPARE(MessageBox::shown().size(), 1);
        // This box carries a title other than SaveErrorTitle and no icon. Its text gives the path
        // in native separators and says the file is no picture.
        QCOMPARE(MessageBox::shown()[0].title, QStringLiteral("Kestaro"));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::NoIcon);
        QVERIFY(MessageBox::shown()[0].text.contains(QDir::toNativeSeparators(path)));
        QVERIFY2(MessageBox::shown()[0].text.contains(QStringLiteral("该文件不是图片")),
                 qPrintable(MessageBox::shown()[0].text));
        QCOMPARE(e->Text3->text(), QStringLiteral(".jpg"));  // set before the load failed
        QCOMPARE(e->previewPicture().size(), QSize(40, 30)); // what it showed before
    }

    // A save never replaces a picture that another question names; the question's own
    // picture may be replaced.
    void anotherQuestionsPictureIsKept_data() {
        // Whether the editor modifies or adds, which chapter and grid row it opens, and the number
        // typed.
        QTest::addColumn<bool>("modify");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("number");
        // The expected text names the question that already uses the target file, as "number（题库号
        // id）".
        QTest::addColumn<QString>("owner"); // empty: the save goes through
        QTest::newRow("modified into another chapter's number")
            << true << 0 << 2 << QStringLiteral("2.1.2.1") << QStringLiteral("2.1.1.1（题库号 4）");
        QTest::newRow("modified into the same chapter's number")
            << true << 0 << 3 << QStringLiteral("1.1.1.1") << QStringLiteral("1.1.1.1（题库号 1）");
        QTest::newRow("added under another's number")
            << false << 1 << 1 << QStringLiteral(" 2.1.2.1") << QStringLiteral("2.1.1.1（题库号 4）");
        QTest::newRow("its own picture replaced") << true << 0 << 1 << QStringLiteral("1.1.1.1") << QString();
        QTest::newRow("a file no question names")
            << false << 1 << 1 << QStringLiteral("2.1.1.7") << QString();
    }
    void anotherQuestionsPictureIsKept() {
        QFETCH(bool, modify);
        QFETCH(int, chapter);
        QFETCH(int, row);
        QFETCH(QString, number);
        QFETCH(QString, owner);
        // Question 4 (2.1.1.1) shows the file 2.1.2.1.jpg; 2.1.1.7.jpg is left from a deleted one.
        const QColor theirs(10, 200, 10), mine(200, 10, 200);
        // Question 4's picture column is changed to another number's file, so ownership is decided
        // by the picture column, not by the question number.
        QVERIFY(m_fx->exec({QStringLiteral("update test set picture = '2.1.2.1.jpg' where id = 4")}));
        QVERIFY(BankFixture::samplePicture(theirs).save(m_fx->imagePath(QStringLiteral("2.1.2.1.jpg")), "BMP"));
        // 2.1.1.7.jpg exists but no row names it, so overwriting it takes nothing from any
        // question.
        QVERIFY(BankFixture::samplePicture(theirs).save(m_fx->imagePath(QStringLiteral("2.1.1.7.jpg")), "BMP"));
        const QString picked = m_fx->outsidePath(QStringLiteral("new.bmp"));
        QVERIFY(BankFixture::samplePicture(mine).save(picked, "BMP"));
        const QList<QStringList> before = allRows();
        // Trimmed because one row types its number with a leading blank, which the saved name
        // leaves out.
        const QString file = m_fx->imagePath(number.trimmed() + QStringLiteral(".jpg"));
        // The pixel is read before the save so that a refusal can be shown to leave the file's
        // content as it was.
        const QColor fileBefore = QImage(file).pixelColor(2, 2);

        frmedit *e = openEditor(modify, chapter, row);
        fill(e, number, QStringLiteral("带图的题"), {});
        choose(e, picked);
        e->SaveQuestion();
        if (owner.isEmpty()) {
            QCOMPARE(m_fx->messages(), QStringList{Saved});
            // On success the file now holds the picked colour.
            QCOMPARE(QImage(file).pixelColor(2, 2), mine);
            return;
        }
        // A refusal shows one critical box naming the owner. It leaves the file, every row and the
        // open editor as they were.
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown &m = MessageBox::shown()[0];
        QVERIFY2(m.text.contains(owner), qPrintable(m.text));
        QCOMPARE(m.title, SaveErrorTitle);
        QCOMPARE(m.icon, QMessageBox::Critical);
        QCOMPARE(QImage(file).pixelColor(2, 2), fileBefore); // the other's picture as it was
        QCOMPARE(allRows(), before);
        QVERIFY(e->isVisible());
    }

    // A save keeps the picture name the row holds unless a newly chosen picture was
    // written; a chosen file that could not be read stops the save.
    void pictureNameAtSaving_data() {
        // The "how" column says how the question's current picture is spoiled, or how the chosen
        // file is refused, before the save.
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("stored"); // "refused": the save stores nothing
        // The own picture name the modified row holds. It should survive every way its file can be
        // spoiled.
        const QString own = QString::fromLatin1(BankFixture::Picture);
        QTest::newRow("added, nothing chosen") << false << "none" << QString();
        QTest::newRow("added, the chosen file no picture") << false << "refused"
                                                           << "refused";
        QTest::newRow("added, refused before the number was typed") << false << "refused first"
                                                                    << "refused";
        QTest::newRow("modified, its file gone") << true << "gone" << own;
        QTest::newRow("modified, its file no picture") << true << "garbage" << own;
        QTest::newRow("modified, its file too large") << true << "huge" << own;
        QTest::newRow("modified, the image folder missing") << true << "no folder" << own;
        QTest::newRow("modified, the name shared with another question") << true << "shared" << own;
        QTest::newRow("modified, the chosen file no picture") << true << "refused"
                                                              << "refused";
    }
    void pictureNameAtSaving() {
        QFETCH(bool, modify);
        QFETCH(QString, how);
        QFETCH(QString, stored);
        // A text file under a picture suffix, used as the rejected pick.
        const QString notes = m_fx->outsidePath(QStringLiteral("notes.jpg"));
        QFile f(notes);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("no picture here") > 0);
        f.close();
        const QString own = m_fx->imagePath(QString::fromLatin1(BankFixture::Picture));
        // Each branch makes the row's current picture unusable in one way: removed, replaced by
        // text, turned into an oversized bitmap header, its folder renamed away, or its name
        // shared with question 4.
        if (how == "gone") {
            QVERIFY(QFile::remove(own));
        } else if (how == "garbage") {
            QVERIFY(QFile::remove(own) && QFile::copy(notes, own));
        } else if (how == "huge") {
            // A bitmap header of 16000 x 12000 pixels.
            QByteArray header(54, '\0');
            header[0] = 'B', header[1] = 'M', header[10] = 54, header[14] = 40, header[26] = 1,
            header[28] = 24;
            header[18] = char(16000 & 0xff), header[19] = char(16000 >> 8);
            header[22] = char(12000 & 0xff), header[23] = char(12000 >> 8);
            QVERIFY(QFile::remove(own));
            QFile big(own);
            QVERIFY(big.open(QIODevice::WriteOnly) && big.write(header) == 54);
        } else if (how == "no folder") {
            QVERIFY(QDir(m_fx->folder()).rename(QStringLiteral("image"), QStringLiteral("image.away")));
        } else if (how == "shared") {
            QVERIFY(m_fx->exec({QStringLiteral("update test set picture = '%1' where id = 4")
                                    .arg(QString::fromLatin1(BankFixture::Picture))}));
        }
        // Taken after spoiling, so the final comparison shows the save itself wrote nothing to
        // that path.
        const QByteArray ownBefore = BankFixture::fileBytes(own);
        const QList<QStringList> before = allRows();
        frmedit *e = openEditor(modify, 0, 1);
        // "refused first" picks the file before the number is typed. When adding, the number is
        // still empty then, so the name built at that moment is ".jpg", and no file by that name
        // may appear.
        if (how == QLatin1String("refused first"))
            choose(e, notes);
        fill(e, modify ? e->Text2[1]->text() : QStringLiteral("1.1.1.10"), QStringLiteral("改过的题干"), {});
        if (how == QLatin1String("refused"))
            choose(e, notes);
        // Drops the box the rejected pick already showed, so only the save's own box is counted
        // below.
        MessageBox::clearShown();
        e->SaveQuestion();
        // Storing the chosen file's refusal: one critical box that says the record was not saved
        // and names the chosen path, with rows and editor unchanged.
        if (stored == QLatin1String("refused")) {
            QCOMPARE(MessageBox::shown().size(), 1);
            const MessageBox::Shown &m = MessageBox::shown()[0];
            QVERIFY2(m.text.contains(QStringLiteral("记录未保存")) && m.text.contains(notes),
                     qPrintable(m.text));
            QCOMPARE(m.icon, QMessageBox::Critical);
            QCOMPARE(allRows(), before);
            QVERIFY(e->isVisible());
        } else {
            QCOMPARE(m_fx->messages(), QStringList{Saved});
            // An added question gets id 7, the next after the fixture's largest.
            QCOMPARE(m_fx->questionRow(modify ? 1 : 7).value(4), QStringLiteral("改过的题干"));
            QCOMPARE(m_fx->questionRow(modify ? 1 : 7).value(10), stored);
        }
        // No picture file is written or changed.
        QCOMPARE(BankFixture::fileBytes(own), ownBefore);
        // Neither the new question's picture name nor the bare ".jpg" built from an empty number
        // is ever created.
        QVERIFY(!QFile::exists(m_fx->imagePath(QStringLiteral("1.1.1.10.jpg"))));
        QVERIFY(!QFile::exists(m_fx->imagePath(QStringLiteral(".jpg"))));
    }

    // The picture file and the row change together: with the bank locked by another
    // program, the save fails and the picture that was there stays, nothing added. A
    // reader holding the bank lets the row be changed but not committed: the picture,
    // already in place then, goes back.
    void lockedBankKeepsTheOldPicture_data() {
        // The statement a second connection uses to hold the bank. "begin immediate" holds it for
        // writing at once. A plain "begin" holds nothing until its first read, which the test runs
        // next.
        QTest::addColumn<QString>("lock");
        QTest::newRow("another program writes") << QStringLiteral("begin immediate");
        QTest::newRow("another program reads") << QStringLiteral("begin");
    }
    void lockedBankKeepsTheOldPicture() {
        QFETCH(QString, lock);
        // A short busy timeout makes the blocked save give up after 200 ms. The scope guard puts
        // back 0 on every way out, including a failed QVERIFY's early return.
        SetBankBusyTimeoutMs(200);
        const auto restoreTimeout = qScopeGuard([] { SetBankBusyTimeoutMs(0); });
        const QString own = m_fx->imagePath(QString::fromLatin1(BankFixture::Picture));
        const QByteArray ownBefore = BankFixture::fileBytes(own);
        // Hidden and system entries are listed too, so a leftover temporary or journal file would
        // show up.
        const QStringList filesBefore =
            QDir(m_fx->imagePath(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const QString picked = m_fx->outsidePath(QStringLiteral("new.bmp"));
        QVERIFY(BankFixture::samplePicture(Qt::red).save(picked, "BMP"));
        const QList<QStringList> before = allRows();
        frmedit *e = openEditor(true, 0, 1);
        choose(e, picked);
        QString error;
        auto other = Connection::open(GetConnectionString(), &error);
        QVERIFY2(other, qPrintable(error));
        QVERIFY(other->exec(lock, {}, &error));
        // The reader case runs a select and the writer case a delete inside the open transaction,
        // so that each lock is really taken before the save.
        QVERIFY(other->exec(lock == QLatin1String("begin") ? QStringLiteral("select count(*) from test")
                                                           : QStringLiteral("delete from testciles"),
                            {}, &error));
        e->SaveQuestion();
        // The other connection lets go right after the save, so the retry further down finds the
        // bank free.
        other->exec(QStringLiteral("rollback"), {});
        QCOMPARE(MessageBox::shown().size(), 1);
        // The failure box says the bank is locked.
        QVERIFY2(MessageBox::shown()[0].text.contains(QStringLiteral("已锁定")),
                 qPrintable(MessageBox::shown()[0].text));
        QCOMPARE(BankFixture::fileBytes(own), ownBefore);
        QCOMPARE(QDir(m_fx->imagePath(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
                 filesBefore);
        QCOMPARE(allRows(), before);
        QVERIFY(e->isVisible());
        // Once the other program is done the same save goes through, picture and row.
        MessageBox::clearShown();
        // The same editor with the same inputs: it must now write the picture and the row
        // together.
        e->SaveQuestion();
        QCOMPARE(m_fx->messages(), QStringList{Saved});
        QCOMPARE(QImage(own).pixelColor(1, 1), QColor(Qt::red));
    }

    // A save that waits on a bank another program holds locked shows the hourglass while
    // it waits, and the normal pointer again for the message that tells why it failed.
    void lockedBankWaitsUnderTheBusyCursor_data() {
        // Whether a new picture is chosen before the save, and which transaction mode the other
        // program takes.
        QTest::addColumn<bool>("newPicture");
        QTest::addColumn<QString>("lock");
        QTest::newRow("text only, another program writes") << false << QStringLiteral("immediate");
        QTest::newRow("new picture, another program writes") << true << QStringLiteral("immediate");
        QTest::newRow("new picture, nobody else may read") << true << QStringLiteral("exclusive");
    }
    void lockedBankWaitsUnderTheBusyCursor() {
        QFETCH(bool, newPicture);
        QFETCH(QString, lock);
        SetBankBusyTimeoutMs(200);
        const auto restoreTimeout = qScopeGuard([] { SetBankBusyTimeoutMs(0); });
        frmedit *e = openEditor(true, 0, 1);
        if (newPicture) {
            const QString picked = m_fx->outsidePath(QStringLiteral("new.bmp"));
            QVERIFY(BankFixture::samplePicture(Qt::red).save(picked, "BMP"));
            choose(e, picked);
        }
        // Appends a character so the save has a text change to store even without a picture.
        e->Text1->setPlainText(e->Text1->toPlainText() + QStringLiteral("改"));
        const QList<QStringList> before = allRows();
        // Holds the bank file from a separate connection in the given mode. held() confirms the
        // lock is really in place before the save.
        OtherProgramTransaction other(m_fx->databasePath(), lock);
        QVERIFY(other.held());
        {
            // While it is in scope, PointerAtStatements records the pointer shape at each
            // statement the save runs. At least one must be recorded and every one must be the
            // wait cursor.
            PointerAtStatements pointer;
            e->SaveQuestion();
            QVERIFY(!PointerAtStatements::shapes().isEmpty());
            for (int shape : std::as_const(PointerAtStatements::shapes()))
                QCOMPARE(shape, int(Qt::WaitCursor));
        }
        // No override cursor may be left once the save has returned.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown()[0].text.contains(QStringLiteral("另一个程序")),
                 qPrintable(MessageBox::shown()[0].text));
        // The failure box must have been shown with the normal pointer, not under the wait cursor.
        QVERIFY(!MessageBox::shown()[0].busyCursor);
        // Released before allRows(). In the exclusive case the fixture's own read would otherwise
        // be blocked.
        other.release();
        QCOMPARE(allRows(), before);
    }

    // A save stopped at any moment, as a kill stops it, leaves after the next start or the
    // next save either the old row with the old picture or the new row with the new
    // picture, and none of the program's working files.
    void aSaveStoppedAnywhereIsSettledWhole_data() {
        // For every step up to Committed there are five rows: three kinds of change, one with
        // unnamed files unsupported, and one settled by a later save rather than a start.
        QTest::addColumn<int>("step");
        // "picture": its own picture replaced and the text changed; "renumbered": a new
        // number, so a new file; "picture only": the row stays as it was.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("unnamed"); // the file system makes unnamed files
        QTest::addColumn<QString>("settledBy");
        // Row names indexed by the step's numeric value.
        const char *steps[] = {"written",  "named", "journaled", "old picture aside", "new picture in place",
                               "committed"};
        for (int s = 0; s <= int(PictureSaveStep::Committed); ++s) {
            for (const char *change : {"picture", "renumbered", "picture only"})
                QTest::addRow("%s, %s", steps[s], change)
                    << s << QString::fromLatin1(change) << true << "start";
            QTest::addRow("%s, no unnamed files", steps[s]) << s << "picture" << false << "start";
            QTest::addRow("%s, settled by the next save", steps[s]) << s << "renumbered" << true << "save";
        }
    }
    void aSaveStoppedAnywhereIsSettledWhole() {
        QFETCH(int, step);
        QFETCH(QString, change);
        QFETCH(bool, unnamed);
        QFETCH(QString, settledBy);
        const QString own = QString::fromLatin1(BankFixture::Picture);
        // Renumbering sends the picture to the new file 1.1.1.78.jpg; otherwise the question's own
        // file is replaced in place.
        const QString target = change == "renumbered" ? QStringLiteral("1.1.1.78.jpg") : own;
        const QByteArray ownBefore = BankFixture::fileBytes(m_fx->imagePath(own));
        const QStringList rowBefore = m_fx->questionRow(1);
        const QString picked = m_fx->outsidePath(QStringLiteral("new.bmp"));
        QVERIFY(BankFixture::samplePicture(Qt::red).save(picked, "BMP"));
        // Set before the save, so the save takes the path for file systems without unnamed files
        // when the row asks for it.
        SetUnnamedPictureFilesUnsupported(!unnamed);

        frmedit *e = openEditor(true, 0, 1);
        choose(e, picked);
        if (change == "renumbered")
            e->Text2[1]->setText(QStringLiteral("1.1.1.78"));
        if (change != "picture only")
            e->Text1->setPlainText(QStringLiteral("改过的题干"));
        SetPictureSaveStop([step](PictureSaveStep s) { return int(s) == step; });
        e->SaveQuestion();
        SetPictureSaveStop({});
        delete m_manager.data(); // the program is gone

        // A start settles through RecoverPictureSave. Otherwise a full save of question 3 must
        // settle the earlier leftovers, then succeed and store its own text.
        if (settledBy == "start") {
            Bank::RecoverPictureSave();
        } else {
            MessageBox::clearShown();
            frmedit *next = openEditor(true, 0, 3);
            next->Text1->setPlainText(QStringLiteral("下一次保存"));
            next->SaveQuestion();
            QCOMPARE(m_fx->messages(), QStringList{Saved});
            QCOMPARE(m_fx->questionRow(3).value(4), QStringLiteral("下一次保存"));
        }

        const QStringList row = m_fx->questionRow(1);
        // Whether the stopped save's row reached the bank. For "picture only" the row never
        // changes, so this reads false either way.
        const bool committed = row != rowBefore;
        const QColor shown = QImage(m_fx->imagePath(target)).pixelColor(1, 1);
        if (change == "picture only") {
            // The row is the same either way: either picture goes with it.
            QVERIFY(shown == QColor(Qt::red) || BankFixture::fileBytes(m_fx->imagePath(own)) == ownBefore);
        } else if (step == int(PictureSaveStep::Committed)) {
            QVERIFY(committed);
            QCOMPARE(row.value(4), QStringLiteral("改过的题干"));
            QCOMPARE(row.value(10), target);
            QCOMPARE(shown, QColor(Qt::red));
        } else {
            QVERIFY(!committed);
            QCOMPARE(BankFixture::fileBytes(m_fx->imagePath(own)), ownBefore);
        }
        // Renumbering writes a new file, so the question's earlier picture keeps its bytes whether
        // or not the row was committed.
        if (target != own) // the question's earlier picture is never touched
            QCOMPARE(BankFixture::fileBytes(m_fx->imagePath(own)), ownBefore);
        // Exactly the own picture remains, plus the new file only when a renumbered save
        // committed. No journal or temporary file may be left.
        QStringList expected{own};
        if (committed && target != own)
            expected << target;
        QCOMPARE(m_fx->imageEntries(), expected);
    }

    // A save killed for real (kill -9) after its picture took its name but before the
    // commit, or after the commit but before the old picture went: the next start shows the
    // old row with the old picture, or the new row with the new one.
    void aSaveKilledMidwayIsSettledAtTheNextStart_data() {
        // The two moments where a kill leaves both the old and the new file on disk.
        QTest::addColumn<int>("step");
        QTest::newRow("after the picture took its name, before the commit") << int(PictureSaveStep::InPlace);
        QTest::newRow("after the commit, before the old picture went") << int(PictureSaveStep::Committed);
    }
    void aSaveKilledMidwayIsSettledAtTheNextStart() {
        QFETCH(int, step);
        const QString own = QString::fromLatin1(BankFixture::Picture);
        const QByteArray ownBefore = BankFixture::fileBytes(m_fx->imagePath(own));
        const QStringList rowBefore = m_fx->questionRow(1);
        const QString picked = m_fx->outsidePath(QStringLiteral("new.bmp"));
        // An 800 x 600 picture, so afterwards its size alone identifies the new file.
        QVERIFY(BankFixture::samplePicture(Qt::red, 800, 600).save(picked, "BMP"));
        // A pipe the child writes one byte to when it reaches the step. The parent blocks reading
        // it, so it kills only at that point.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(ready[0]);
            frmedit *e = openEditor(true, 0, 1);
            choose(e, picked);
            e->Text2[1]->setText(QStringLiteral("2.1.2.78"));
            e->Text1->setPlainText(QStringLiteral("改过的题干"));
            // Tells the parent where it is and waits there for its end.
            SetPictureSaveStop([&](PictureSaveStep s) {
                if (int(s) == step) {
                    const char c = 1;
                    (void)!::write(ready[1], &c, 1);
                    for (;;)
                        ::pause();
                }
                return false;
            });
            e->SaveQuestion();
            ::_exit(3);
        }
        ::close(ready[1]);
        char c = 0;
        // read gets 1 byte when the step was reached. It gets 0 once the child exits without
        // writing, since the child's exit closes the last write end.
        const bool reached = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(reached);
        // Confirms the child died by the signal rather than through _exit(3).
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // More than the own file remains, so recovery has something to settle.
        QVERIFY(m_fx->imageEntries().size() > 1); // the kill left files behind

        Bank::RecoverPictureSave();
        const QStringList row = m_fx->questionRow(1);
        // After the commit, recovery keeps the new row and its 800 x 600 picture beside the
        // untouched own file. Before it, only the old row and the own file remain.
        if (step == int(PictureSaveStep::Committed)) {
            QCOMPARE(row.value(2), QStringLiteral("2.1.2.78"));
            QCOMPARE(row.value(10), QStringLiteral("2.1.2.78.jpg"));
            QCOMPARE(QImage(m_fx->imagePath(QStringLiteral("2.1.2.78.jpg"))).size(), QSize(800, 600));
            QCOMPARE(m_fx->imageEntries(), QStringList({own, QStringLiteral("2.1.2.78.jpg")}));
        } else {
            QCOMPARE(row, rowBefore);
            QCOMPARE(m_fx->imageEntries(), QStringList{own});
        }
        QCOMPARE(BankFixture::fileBytes(m_fx->imagePath(own)), ownBefore);
    }

    // Two program folders, each with its own bank, whose image folders are one (a link): a
    // save in B stopped before or after its commit is left as it is by A, whether A starts,
    // saves another question's picture or tries the same picture, and B's next start
    // settles it by B's row.
    void twoBanksSharingOneImageFolder_data() {
        // Three stop points of B's save, each crossed with three things A does: nine rows.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("inA");
        const QList<std::pair<int, const char *>> steps{
            {int(PictureSaveStep::OldAside), "old picture aside"},
            {int(PictureSaveStep::InPlace), "before the commit"},
            {int(PictureSaveStep::Committed), "after the commit"}};
        for (const auto &[step, name] : steps) {
            for (const char *inA : {"starts", "saves another picture", "saves the same picture"})
                QTest::addRow("B stopped %s, A %s", name, inA) << step << QString::fromLatin1(inA);
        }
    }
    void twoBanksSharingOneImageFolder() {
        QFETCH(int, step);
        QFETCH(QString, inA);
        QTemporaryDir b;
        QString error;
        // B gets its own copy of the standard bank in a temporary folder.
        QVERIFY2(
            WriteBankDatabase(BankFixture::standardBank(), b.path() + QStringLiteral("/1004c.dat"), &error),
            qPrintable(error));
        // B's image folder is a symbolic link to A's, so both banks see the same files.
        QVERIFY(QFile::link(m_fx->imagePath(QString()), b.path() + QStringLiteral("/image")));
        // Switches back to A on every exit, including a failed check, so cleanup and the fixture
        // work on A again.
        const auto backToA = qScopeGuard([this] { useProgramFolder(m_fx->folder()); });
        const QString own = QString::fromLatin1(BankFixture::Picture);
        const QByteArray ownBefore = BankFixture::fileBytes(m_fx->imagePath(own));
        const QStringList rowBefore = m_fx->questionRow(1);
        const QString red = pickable(Qt::red), blue = pickable(Qt::blue);
        QVERIFY(!red.isEmpty() && !blue.isEmpty());

        useProgramFolder(b.path());
        // B's save of question 1 with the red picture, stopped at the step. Its one journal entry
        // then sits in the shared folder.
        stoppedSave(step, red);
        QCOMPARE(journalCount(), 1);
        // The files exactly as B left them. Whatever A does must leave these as they are.
        QMap<QString, QByteArray> leftByB = imageFiles();

        useProgramFolder(m_fx->folder());
        MessageBox::clearShown();
        if (inA == "starts") {
            Bank::RecoverPictureSave();
        } else {
            // "same picture" edits A's question 1, whose file B's unfinished save holds. A's save
            // is refused, saying another bank is involved. Otherwise A edits question 3, and its
            // new file 1.1.1.9.jpg joins the expected listing.
            frmedit *e = openEditor(true, 0, inA == "saves the same picture" ? 1 : 3);
            choose(e, blue);
            e->SaveQuestion();
            if (inA == "saves the same picture") {
                QCOMPARE(MessageBox::shown().size(), 1);
                QVERIFY2(m_fx->messages()[0].contains(QStringLiteral("另一个题库")),
                         qPrintable(m_fx->messages()[0]));
            } else {
                QCOMPARE(m_fx->messages(), QStringList{Saved});
                leftByB[QStringLiteral("1.1.1.9.jpg")] = imageFiles().value(QStringLiteral("1.1.1.9.jpg"));
            }
            delete m_manager.data();
        }
        QCOMPARE(imageFiles(), leftByB);
        // A's own row for question 1 is never changed by any of this.
        QCOMPARE(m_fx->questionRow(1), rowBefore);

        // Back in B, its start settles the save by B's own row: committed keeps the new text and
        // red picture, otherwise the old row and bytes return.
        useProgramFolder(b.path());
        Bank::RecoverPictureSave();
        const QStringList row = m_fx->questionRow(1);
        if (step == int(PictureSaveStep::Committed)) {
            QCOMPARE(row.value(4), QStringLiteral("改过的题干"));
            QCOMPARE(QImage(m_fx->imagePath(own)).pixelColor(1, 1), QColor(Qt::red));
        } else {
            QCOMPARE(row, rowBefore);
            QCOMPARE(BankFixture::fileBytes(m_fx->imagePath(own)), ownBefore);
        }
        QCOMPARE(journalCount(), 0);
        // One file remains, or two when A wrote 1.1.1.9.jpg. B's journal must be gone.
        QCOMPARE(m_fx->imageEntries().size(), inA == "saves another picture" ? 2 : 1);
    }

    // One program folder that two users share, its image folder writable by all: a save by
    // nobody stopped after the old picture went aside (no picture under its name) or after
    // the commit is settled at daemon's next start by the stored row. With the sticky bit
    // daemon may not move nobody's files: the question keeps its picture (a copy where none
    // has its name), daemon's save of that picture is refused naming nobody while its saves
    // of other pictures go through, and nobody's next start settles it.
    void anotherUsersStoppedSave_data() {
        // The stop step crossed with whether the image folder has the sticky bit.
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("sticky");
        QTest::newRow("plain folder, old picture aside") << int(PictureSaveStep::OldAside) << false;
        QTest::newRow("plain folder, after the commit") << int(PictureSaveStep::Committed) << false;
        QTest::newRow("sticky folder, old picture aside") << int(PictureSaveStep::OldAside) << true;
        QTest::newRow("sticky folder, after the commit") << int(PictureSaveStep::Committed) << true;
    }
    void anotherUsersStoppedSave() {
        QFETCH(int, step);
        QFETCH(bool, sticky);
        // Switching to two other accounts needs root; otherwise the test is skipped.
        if (::geteuid() != 0)
            QSKIP("Two other users need the superuser");
        const auto [nobody, nobodyGroup] = UserIds("nobody", 65534, 65534);
        const auto [daemon, daemonGroup] = UserIds("daemon", 1, 1);
        const QString own = QString::fromLatin1(BankFixture::Picture);
        const QByteArray ownPath = QFile::encodeName(m_fx->imagePath(own));
        // The program folder, the image folder and the bank file are made writable by all. With
        // 01777 the sticky bit lets only a file's owner rename or delete it in that folder.
        QCOMPARE(::chmod(QFile::encodeName(m_fx->folder()).constData(), 0777), 0);
        QCOMPARE(::chmod(QFile::encodeName(m_fx->imagePath(QString())).constData(), sticky ? 01777 : 0777),
                 0);
        QCOMPARE(::chmod(QFile::encodeName(m_fx->databasePath()).constData(), 0666), 0);
        // nobody owns the question's picture. In the sticky folder, daemon cannot move it aside or
        // replace it.
        QCOMPARE(::chown(ownPath.constData(), nobody, nobodyGroup), 0); // nobody's own picture
        const QByteArray ownBefore = BankFixture::fileBytes(m_fx->imagePath(own));
        const QStringList rowBefore = m_fx->questionRow(1);
        const QString red = pickable(Qt::red), blue = pickable(Qt::blue);
        QVERIFY(!red.isEmpty() && !blue.isEmpty());
        const bool committed = step == int(PictureSaveStep::Committed);

        RunAsUser(nobody, nobodyGroup, [&] {
            ::umask(002);
            stoppedSave(step, red);
            QCOMPARE(journalCount(), 1);
            // Past the OldAside step but not committed, no file carries the picture's name,
            // because the old one was moved aside.
            QCOMPARE(QFileInfo::exists(m_fx->imagePath(own)), committed);
        });
        RunAsUser(daemon, daemonGroup, [&] {
            ::umask(022);
            Bank::RecoverPictureSave();
            // In the sticky folder daemon cannot settle nobody's unfinished save, so the journal
            // remains and the rest of this block runs. In the plain folder the journal is gone and
            // the block returns.
            QCOMPARE(journalCount(), sticky ? 1 : 0);
            if (!sticky)
                return;
            MessageBox::clearShown();
            frmedit *e = openEditor(true, 0, 1);
            choose(e, blue);
            e->SaveQuestion();
            QCOMPARE(MessageBox::shown().size(), 1);
            const QString said = m_fx->messages()[0];
            QVERIFY2(said.contains(QStringLiteral("nobody")), qPrintable(said));
            // Before the commit, the file under the name is daemon's copy. The message then only
            // asks nobody to start the program once.
            if (!committed) // the copy is daemon's: only the unfinished save is in the way
                QVERIFY2(said.contains(QStringLiteral("请让用户“nobody”启动一次本程序")), qPrintable(said));
            delete m_manager.data();
            MessageBox::clearShown();
            // Question 3's picture is free of nobody's save, so daemon's save of it must go
            // through.
            e = openEditor(true, 0, 3);
            choose(e, blue);
            e->SaveQuestion();
            QCOMPARE(m_fx->messages(), QStringList{Saved});
            delete m_manager.data();
        });
        // QCOMPARE inside a lambda returns only from the lambda. That is why the test checks
        // QTest::currentTestFailed() before going on.
        auto settledWhole = [&] {
            const QStringList row = m_fx->questionRow(1);
            if (committed) {
                QCOMPARE(row.value(4), QStringLiteral("改过的题干"));
                QCOMPARE(QImage(m_fx->imagePath(own)).pixelColor(1, 1), QColor(Qt::red));
            } else {
                QCOMPARE(row, rowBefore);
                QCOMPARE(BankFixture::fileBytes(m_fx->imagePath(own)), ownBefore);
            }
        };
        settledWhole();
        // Only in the sticky case is nobody's journal still there for nobody's next start to
        // settle.
        if (sticky && !QTest::currentTestFailed()) {
            QCOMPARE(journalCount(), 1);
            RunAsUser(nobody, nobodyGroup, [] { Bank::RecoverPictureSave(); });
            settledWhole();
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(journalCount(), 0);
        // The own picture, plus 1.1.1.9.jpg when daemon's save of question 3 went through.
        QStringList expected{own};
        if (sticky)
            expected << QStringLiteral("1.1.1.9.jpg");
        expected.sort();
        QCOMPARE(m_fx->imageEntries(), expected);
    }

    // A question that another program deleted while the editor was open is not stored
    // again, and no picture is written for it.
    void aQuestionDeletedMeanwhileIsNotSaved_data() {
        // Whether a new picture is chosen, so the refusal is checked both with and without a file
        // to write.
        QTest::addColumn<bool>("newPicture");
        QTest::newRow("texts only") << false;
        QTest::newRow("with a new picture") << true;
    }
    void aQuestionDeletedMeanwhileIsNotSaved() {
        QFETCH(bool, newPicture);
        const QString own = m_fx->imagePath(QString::fromLatin1(BankFixture::Picture));
        const QByteArray ownBefore = BankFixture::fileBytes(own);
        frmedit *e = openEditor(true, 0, 1);
        if (newPicture) {
            const QString picked = m_fx->outsidePath(QStringLiteral("new.bmp"));
            QVERIFY(BankFixture::samplePicture(Qt::red).save(picked, "BMP"));
            choose(e, picked);
        }
        e->Text1->setPlainText(QStringLiteral("改过的题干"));
        // The question is deleted through another connection after the editor has loaded it.
        QVERIFY(m_fx->exec({QStringLiteral("delete from test where id = 1")}));
        const QStringList entriesBefore = m_fx->imageEntries();
        e->SaveQuestion();
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown &m = MessageBox::shown()[0];
        QVERIFY2(m.text.contains(QStringLiteral("该试题已不在题库中")), qPrintable(m.text));
        QCOMPARE(m.icon, QMessageBox::Critical);
        // The save must not put the row back: it stays gone, five questions remain, and the image
        // folder is unchanged.
        QVERIFY(m_fx->questionRow(1).isEmpty());
        QCOMPARE(m_fx->questionCount(), 5);
        QCOMPARE(BankFixture::fileBytes(own), ownBefore);
        QCOMPARE(m_fx->imageEntries(), entriesBefore);
        QVERIFY(e->isVisible());
    }

    // A picture name longer than the image folder takes (255 bytes here; 84 "题" and ".jpg"
    // make 256) is refused before the bank changes, with that cause.
    void aPictureNameTooLongForTheFolder_data() {
        // 题 takes 3 bytes in UTF-8, so the name is characters x 3 + 4 bytes: 83 gives 253 and
        // fits, 84 gives 256 and does not.
        QTest::addColumn<int>("characters");
        QTest::addColumn<bool>("saved");
        QTest::newRow("253 bytes") << 83 << true;
        QTest::newRow("256 bytes") << 84 << false;
    }
    void aPictureNameTooLongForTheFolder() {
        QFETCH(int, characters);
        QFETCH(bool, saved);
        // The number is made only of that character, so its byte length is easy to compute.
        const QString number(characters, QChar(u'题'));
        const QStringList rowBefore = m_fx->questionRow(1);
        const QStringList entriesBefore = m_fx->imageEntries();
        const QString picked = m_fx->outsidePath(QStringLiteral("new.bmp"));
        QVERIFY(BankFixture::samplePicture(Qt::red).save(picked, "BMP"));
        frmedit *e = openEditor(true, 0, 1);
        choose(e, picked);
        e->Text2[1]->setText(number);
        e->SaveQuestion();
        if (saved) {
            QCOMPARE(m_fx->messages(), QStringList{Saved});
            QCOMPARE(m_fx->questionRow(1).value(10), number + QStringLiteral(".jpg"));
            QCOMPARE(QImage(m_fx->imagePath(number + QStringLiteral(".jpg"))).pixelColor(1, 1),
                     QColor(Qt::red));
            return;
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        const QString said = MessageBox::shown()[0].text;
        // The message gives the same byte count, 256 here, and asks for a shorter question number.
        QVERIFY2(said.contains(QStringLiteral("%1 字节").arg(characters * 3 + 4)) &&
                     said.contains(QStringLiteral("缩短试题号")),
                 qPrintable(said));
        QCOMPARE(m_fx->questionRow(1), rowBefore);
        QCOMPARE(m_fx->imageEntries(), entriesBefore);
        QVERIFY(e->isVisible());
    }

    // What a save stores of a text the user left alone is the stored text exactly, however
    // long and whatever its line ends; a text the user changed is stored whole.
    void storedTextsKeptUnlessChanged_data() {
        // The column is an index into test's table order; 4 is the text, 5 to 8 are options A to
        // D, 2 is the number.
        QTest::addColumn<int>("column"); // of table test
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed"); // null: left alone
        QTest::addColumn<QString>("saved");
        // 100000 characters, to show that length alone never shortens or changes what is stored.
        const QString longText = QString(100000, QChar(u'长'));
        const QString crlf = QStringLiteral("第一行\r\n第二行\r\n第三行");
        QTest::newRow("long option, left alone") << 5 << longText << QString() << longText;
        QTest::newRow("long option, changed") << 5 << longText << longText + u'改' << longText + u'改';
        QTest::newRow("long option D, left alone") << 8 << longText << QString() << longText;
        QTest::newRow("long number, left alone")
            << 2 << QStringLiteral("1.") + longText << QString() << QStringLiteral("1.") + longText;
        // CR LF line ends survive byte for byte while the box is untouched. A changed text is
        // stored with the line ends as typed.
        QTest::newRow("CR LF text, left alone") << 4 << crlf << QString() << crlf;
        QTest::newRow("CR LF text, changed")
            << 4 << crlf << QStringLiteral("第一行\n新的一行") << QStringLiteral("第一行\n新的一行");
        QTest::newRow("non-breaking space, left alone")
            << 4 << QStringLiteral("甲\u00a0乙") << QString() << QStringLiteral("甲\u00a0乙");
    }
    void storedTextsKeptUnlessChanged() {
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // Indexed by the same column number, giving the column's name for the update.
        static const QStringList names{"id",      "testid",  "testname", "testtype", "testcontent",
                                       "selecta", "selectb", "selectc",  "selectd"};
        {
            // Its own block, so the connection is closed before the editor opens.
            QString error;
            auto c = Connection::open(GetConnectionString(), &error);
            QVERIFY2(c, qPrintable(error));
            // Option D is written scrambled, as the program stores it, so the editor's
            // unscrambling shows the plain text.
            const QString value = column == 8 ? XorText(ScrambleKey, stored) : stored;
            QVERIFY2(c->exec(QStringLiteral("update test set %1 = ? where id = 1").arg(names[column]),
                             {value}, &error),
                     qPrintable(error));
        }
        const QStringList before = m_fx->questionRow(1);
        frmedit *e = openEditor(true, 0, 1);
        // A null typed value means leave the box alone.
        if (!typed.isNull()) {
            if (column == 4)
                e->Text1->setPlainText(typed);
            else
                e->Text4[std::size_t(column - 5)]->setText(typed);
        }
        e->SaveQuestion();
        QCOMPARE(m_fx->messages(), QStringList{Saved});
        const QStringList after = m_fx->questionRow(1);
        // Option D is compared after unscrambling. When left alone, its stored bytes must be
        // exactly the earlier ones.
        QCOMPARE(column == 8 ? XorText(ScrambleKey, after[column]) : after[column], saved);
        if (column == 8)
            QCOMPARE(after[column], before[column]);
        for (int i = 0; i < after.size(); ++i)
            if (i != column)
                QCOMPARE(after[i], before[i]);
    }

    // A text its box cannot show whole (a character the text box takes for a paragraph
    // mark) is kept when the box is left alone; changing that box would lose the rest, so
    // the save says so and stores nothing.
    void aTextTheBoxCannotHold_data() {
        QTest::addColumn<bool>("change");
        QTest::newRow("left alone") << false;
        QTest::newRow("changed") << true;
    }
    void aTextTheBoxCannotHold() {
        QFETCH(bool, change);
        // A text containing U+FDD0, which the text box treats as a paragraph mark, so the box
        // cannot show the text whole.
        const QString stored = QStringLiteral("甲") + QChar(0xfdd0) + QStringLiteral("乙");
        QString error;
        {
            auto c = Connection::open(GetConnectionString(), &error);
            QVERIFY(c && c->exec(QStringLiteral("update test set testcontent = ? where id = 2"), {stored},
                                 &error));
        }
        const QList<QStringList> before = allRows();
        frmedit *e = openEditor(true, 0, 2);
        // Appends to what the box shows, which is not the whole stored text. Storing it would lose
        // the rest, so the save must refuse.
        if (change)
            e->Text1->setPlainText(e->Text1->toPlainText() + QStringLiteral("丙"));
        e->SaveQuestion();
        if (!change) {
            QCOMPARE(m_fx->messages(), QStringList{Saved});
            QCOMPARE(m_fx->questionRow(2).value(4), stored);
            return;
        }
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown()[0].text.contains(QStringLiteral("试题内容")),
                 qPrintable(MessageBox::shown()[0].text));
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        QCOMPARE(allRows(), before);
        QVERIFY(e->isVisible());
    }

    // A chosen file that is no picture, or one too large, is told at once (a pipe never
    // holds the window) and keeps the save from storing a picture name without a picture.
    void chosenFileThatIsNoPicture_data() {
        // The kind of odd file, and the cause the message must name.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("pipe") << "pipe" << QStringLiteral("不是普通文件");
        QTest::newRow("empty") << "empty" << QStringLiteral("是空的");
    }
    void chosenFileThatIsNoPicture() {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        const QString path = m_fx->outsidePath(QStringLiteral("odd.jpg"));
        if (kind == "pipe") {
            // A named pipe no one ever writes to, under a picture suffix.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile f(path);
            // Opening for writing creates the file with zero bytes.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        frmedit *e = openEditor(true, 0, 2);
        choose(e, path);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown()[0].text.contains(cause), qPrintable(MessageBox::shown()[0].text));
        // The message names the specific cause, not the general "not a picture".
        QVERIFY2(!MessageBox::shown()[0].text.contains(QStringLiteral("不是图片")),
                 qPrintable(MessageBox::shown()[0].text));
        e->SaveQuestion();
        // The save shows a second box and stores no picture name for question 2.
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(m_fx->questionRow(2).value(10), QString());
    }

    // A link in the image folder is never written through, wherever it points.
    void savingNeverWritesThroughALink_data() {
        // Where the link in the image folder points.
        QTest::addColumn<bool>("outside");
        QTest::newRow("link out of the folder") << true;
        QTest::newRow("link to another picture in it") << false;
    }
    void savingNeverWritesThroughALink() {
        QFETCH(bool, outside);
        const QString target = outside ? m_fx->outsidePath(QStringLiteral("precious.bmp"))
                                       : m_fx->imagePath(QString::fromLatin1(BankFixture::Picture));
        if (outside)
            QVERIFY(BankFixture::samplePicture(Qt::yellow).save(target, "BMP"));
        const QByteArray targetBefore = BankFixture::fileBytes(target);
        const QString link = m_fx->imagePath(QStringLiteral("2.1.1.4.jpg"));
        // The link sits under the name the new question's picture would take: 2.1.1.4.jpg.
        QVERIFY(QFile::link(target, link));
        const QString picked = m_fx->outsidePath(QStringLiteral("new.bmp"));
        QVERIFY(BankFixture::samplePicture(Qt::red).save(picked, "BMP"));

        frmedit *e = openEditor(false, 1);
        fill(e, QStringLiteral("2.1.1.4"), QStringLiteral("题干"), {});
        choose(e, picked);
        e->SaveQuestion();
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown &m = MessageBox::shown()[0];
        QVERIFY2(m.text.contains(QStringLiteral("符号链接")), qPrintable(m.text));
        QCOMPARE(m.title, SaveErrorTitle);
        QCOMPARE(m.icon, QMessageBox::Critical);
        QCOMPARE(BankFixture::fileBytes(target), targetBefore);
        // The save is refused and the link is still a link; its target's bytes are unchanged.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(m_fx->questionCount(), 6);
        QVERIFY(e->isVisible());
    }

    // The stored picture name now points outside the folder through a link. The preview stays
    // empty while the name is still shown.
    void linkedPictureOutOfTheFolderIsNotShown() {
        const QString outside = m_fx->outsidePath(QStringLiteral("elsewhere.bmp"));
        QVERIFY(BankFixture::samplePicture(Qt::yellow).save(outside, "BMP"));
        const QString picture = m_fx->imagePath(QString::fromLatin1(BankFixture::Picture));
        QVERIFY(QFile::remove(picture));
        QVERIFY(QFile::link(outside, picture));
        frmedit *e = openEditor(true, 0, 1);
        QVERIFY(e->previewPicture().isNull());
        QCOMPARE(e->Text3->text(), QString::fromLatin1(BankFixture::Picture));
    }

    // Numbers whose picture name would hold a separator, a parent step or a control character.
    void numbersThatWouldLeaveTheImageFolderAreRefused_data() {
        QTest::addColumn<QString>("number");
        QTest::newRow("parent folder") << QStringLiteral("../1.1.1.10");
        QTest::newRow("sub folder") << QStringLiteral("a/1.1.1.10");
        QTest::newRow("backslash") << QStringLiteral("..\\1.1.1.10");
        QTest::newRow("control character") << QStringLiteral("1.1.1\t.10");
    }
    void numbersThatWouldLeaveTheImageFolderAreRefused() {
        QFETCH(QString, number);
        const QString path = m_fx->outsidePath(QStringLiteral("sign.bmp"));
        QVERIFY(BankFixture::samplePicture(Qt::green).save(path, "BMP"));
        // Both listings are taken before the save. A path through "../" or "a/" must create
        // nothing in the program folder or the image folder.
        const QStringList before = QDir(m_fx->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList imagesBefore =
            QDir(m_fx->folder() + QStringLiteral("/image")).entryList(QDir::Files);
        frmedit *e = openEditor(false);
        fill(e, number, QStringLiteral("题干"), {});
        choose(e, path);
        e->SaveQuestion();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].title, SaveErrorTitle);
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        QVERIFY(MessageBox::shown()[0].text.contains(number));
        QCOMPARE(m_fx->questionCount(), 6);
        QCOMPARE(QDir(m_fx->folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(QDir(m_fx->folder() + QStringLiteral("/image")).entryList(QDir::Files), imagesBefore);
        QVERIFY(e->isVisible());
    }

    // A trigger makes every insert or update of test abort with a message, which the failure box
    // must pass through.
    void failedSaveIsReported_data() {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("insert refused")
            << false
            << QStringLiteral("create trigger keep before insert on test "
                              "begin select raise(abort, 'bank is read only'); end");
        QTest::newRow("update refused")
            << true
            << QStringLiteral("create trigger keep before update on test "
                              "begin select raise(abort, 'bank is read only'); end");
    }
    void failedSaveIsReported() {
        QFETCH(bool, modify);
        QFETCH(QString, trigger);
        QVERIFY(m_fx->exec({trigger}));
        const QList<QStringList> before = allRows();
        // Chapter 1, grid row 1: question 4 when modifying, a new question when adding.
        frmedit *e = openEditor(modify, 1, 1);
        fill(e, QStringLiteral("2.1.1.9"), QStringLiteral("题干"), {});
        e->SaveQuestion();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].title, SaveErrorTitle);
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        QVERIFY(MessageBox::shown()[0].text.contains(QStringLiteral("bank is read only")));
        QCOMPARE(allRows(), before);
        QVERIFY(e->isVisible());
        // A failed save keeps the typed number so the user can try again.
        QCOMPARE(e->Text2[1]->text(), QStringLiteral("2.1.1.9")); // the input stays
    }

    void unwritablePictureLeavesTheDatabaseAlone() {
        const QString path = m_fx->outsidePath(QStringLiteral("sign.bmp"));
        QVERIFY(BankFixture::samplePicture(Qt::green).save(path, "BMP"));
        frmedit *e = openEditor(false, 1);
        fill(e, QStringLiteral("2.1.1.4"), QStringLiteral("题干"), {});
        choose(e, path);
        // The image folder is gone and a file stands in its place.
        QVERIFY(QDir(m_fx->folder() + QStringLiteral("/image")).removeRecursively());
        QFile blocker(m_fx->folder() + QStringLiteral("/image"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        e->SaveQuestion();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown()[0].title, SaveErrorTitle);
        QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
        QVERIFY2(MessageBox::shown()[0].text.contains(QStringLiteral("图片文件夹")),
                 qPrintable(MessageBox::shown()[0].text));
        QCOMPARE(m_fx->questionCount(), 6);
        QVERIFY(e->isVisible());
    }

    // Ids are 1 to 32767: after the largest while it is free, else the lowest free one.
    void idForANewQuestion_data() {
        // Optional statements to run before the editor opens, and the id it should propose.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("id"); // empty: none left
        QTest::newRow("after the largest") << QString() << "7";
        const QString last = QStringLiteral("insert into test values (32767, '0332767', '3.1.1.1', '判断题', "
                                            "'最后一题', '', '', '', '', '对', '')");
        QTest::newRow("32767 taken, 7 free") << last << "7";
        // Statements are joined with "; " and split again before running.
        QTest::newRow("32767 taken, 1 free") << last + "; delete from test where id = 1"
                                             << "1";
        QTest::newRow("32767 taken, 2 free") << last + "; delete from test where id = 2"
                                             << "2";
        // Together with the fixture's ids 1 to 6, this fills every id up to 32767. The proposal is
        // then empty and the save is refused, naming the limit.
        QTest::newRow("every id taken")
            << "insert into test with recursive n(i) as (select 7 union all select i + 1 from n where i < "
               "32767) "
               "select i, '03' || i, '3.1.1.' || i, '判断题', '题', '', '', '', '', '对', '' from n"
            << "";
    }
    void idForANewQuestion() {
        QFETCH(QString, setup);
        QFETCH(QString, id);
        if (!setup.isEmpty())
            QVERIFY(m_fx->exec(setup.split(QStringLiteral("; "))));
        const int count = m_fx->questionCount();
        frmedit *e = openEditor(false, 1);
        QCOMPARE(e->Text2[0]->text(), id);
        fill(e, QStringLiteral("2.1.1.4"), QStringLiteral("题干"), {});
        e->SaveQuestion();
        if (id.isEmpty()) {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown()[0].icon, QMessageBox::Critical);
            QVERIFY(MessageBox::shown()[0].text.contains(QStringLiteral("32767")));
            QCOMPARE(m_fx->questionCount(), count);
        } else {
            QCOMPARE(m_fx->messages(), QStringList{Saved});
            QCOMPARE(m_fx->questionRow(id.toInt()).value(2), QStringLiteral("2.1.1.4"));
        }
    }

    // Goes through AddQuestion. The fixture calls onModal with each modal window as it opens, and
    // the hook fills the editor and clicks its save button.
    void openedByTheManagerAndSaved() {
        // The whole road through the manager's button and the modal editor.
        m_manager = new frmManager;
        m_manager->DataCombo1->setCurrentIndex(1);
        m_fx->onModal = [&](QWidget *w) {
            auto *e = qobject_cast<frmedit *>(w);
            QVERIFY(e);
            fill(e, e->Text2[1]->text(), QStringLiteral("经由管理窗口"), {});
            QTest::mouseClick(e->Command2, Qt::LeftButton);
        };
        m_manager->AddQuestion();
        // Exactly one modal window was opened, and it was the editor.
        QCOMPARE(m_fx->modalWindows, QStringList{QStringLiteral("frmedit")});
        QCOMPARE(m_fx->questionRow(7).value(2), QStringLiteral("2.1.1.4"));
        // Grid row 4 of the second chapter shows the saved text in column 5.
        QCOMPARE(m_manager->MS1->TextMatrix(4, 5), QStringLiteral("经由管理窗口"));
    }
};

// Builds the application object and runs every private slot as a test. The .moc include is needed
// because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestBankEditor)
#include "tst_bank_editor.moc"

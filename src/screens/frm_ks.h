// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include "controls/base/keypreview.h"

#include <functional>
#include <memory>

class DataCursor;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class Recordset;
class UserControl1;
class ExamFrame;
class ExamImage;
class ExamResultPanel;

// The timed mock exam: one question at a time from the paper that the main menu has just
// drawn, the 5 x 20 answer grid, the countdown, the hotkeys, grading and the result panel.
//
// Opening. The constructor is the window's load: it takes the program icon
// (MainMenuIcon()), fills the desktop work area (GetWorkArea()) at (0, 0), fits itself into
// its frame, numbers the grid, opens the paper (the stored query 查询1 on
// DbConnectionString) on question 1 and starts the countdown from ExamMinutes. The opener
// shows it modally and the window deletes itself when it closes:
//     ShowModal(new frm_ks(this));
//
// A paper that cannot be worked (its query cannot be opened, or it holds no question):
// the constructor tells the user in a message box, stops, and the window then refuses to be
// shown, so ShowModal returns at once and the window is deleted. paperLoaded() tells the
// opener which case it is. The main menu checks GenerateExamPaper's own result first and
// does not open the window when the paper could not be written.
class frm_ks final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(frm_ks)
public:
    explicit frm_ks(QWidget *parent = nullptr);
    ~frm_ks() override;

    // Whether the load found a paper with at least one question.
    bool paperLoaded() const { return m_paperLoaded; }

    // The wrong-answer review: opens it over the exam window and returns when it has
    // closed. Until a review window is installed here the review button and hotkey do
    // nothing.
    static void SetReviewOpener(std::function<void(QWidget *examWindow)> opener);

    // ---- Geometry (twips) -------------------------------------------------------------
    // The window's outer size in twips. Setting one of them resizes the window and lays it
    // out again, as any change of its size does.
    double windowWidthTwips() const { return m_widthTwips; }
    double windowHeightTwips() const { return m_heightTwips; }
    void setWindowWidthTwips(double twips);
    void setWindowHeightTwips(double twips);
    // Both in one change of size, as the user or the window manager makes it.
    void setWindowSizeTwips(double width, double height);
    // The window size that the controls are laid out for, in whole twips.
    qint32 LayoutWidth() const { return m_layoutWidth; }
    qint32 LayoutHeight() const { return m_layoutHeight; }
    // A scaled control's place and size in twips, relative to its parent (null for a
    // control that the proportional layout does not scale).
    QRectF twipsGeometry(const QWidget *control) const;
    // The answer grid's column widths and row heights in whole twips.
    qint32 GridColWidth(int col) const;
    qint32 GridRowHeight(int row) const;

    // Fills the work area: its width and height, at the screen's top-left corner.
    void FitToWorkArea();
    // Runs after every change of the window's size: frame, proportional scale, centred
    // result panel.
    void RelayoutExamWindow();
    void ScaleControlsToForm();

    // ---- Questions and answers ----------------------------------------------------------
    // Shows the cursor's current question; nothing changes before the first row or after
    // the last.
    void ShowExamQuestion();
    // Answer buttons 0..5: "A", "B", "C", "D", "对", "错".
    void RecordAnswer(int index);
    // 0 previous, 1 next, 2 hand in.
    void NavigateOrSubmit(int index);
    // The grid's current cell changed: show that cell's question.
    void GoToGridQuestion();
    // The grid's other cell and focus events: the highlight follows the question shown.
    void GridLeaveCell(int row, int col);
    void GridGotFocus();
    void GridLostFocus();

    // ---- Countdown, grading, result -----------------------------------------------------
    void TickCountdown();
    // Hands the paper in and shows the result. When it cannot be graded the user is told,
    // and the exam goes on: handing in works again, and the countdown runs on while time
    // is left.
    void GradeExam();
    // 0 back to the main menu, 1 nothing, 2 the wrong-answer review.
    void HandleResultButton(int index);
    // A click on the result panel's own surface.
    void ResultPanelClick();
    // A released key as a Windows virtual-key code; the shift state is not used.
    void HandleExamHotKey(int virtualKey, int shift = 0);

    // The text the question box shows, with its line breaks as carriage return + line feed.
    QString questionText() const { return m_questionText; }

    // ---- Controls -----------------------------------------------------------------------
    UserControl1 *UserControl11 = nullptr;
    QWidget *Picture3 = nullptr; // content panel
    ExamFrame *Frame4 = nullptr;
    QLabel *Label6[1] = {};
    ExamFrame *Frame5 = nullptr;
    ExamFrame *Frame6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8[6] = {}; // 0..3 candidate lines, 5 the hint line (4 unused)
    ExamFrame *Frame8 = nullptr;
    QPlainTextEdit *Text3 = nullptr;
    ExamImage *Image6 = nullptr;
    QLabel *Label9[3] = {};
    QPushButton *Command3[6] = {};
    DataCursor *Adodc1 = nullptr;
    QWidget *Frame11 = nullptr;
    QTimer *Timer1 = nullptr;
    ExamFrame *Frame7 = nullptr;
    QLabel *Label4[3] = {};
    ExamFrame *Frame9 = nullptr;
    QPushButton *Command4[3] = {};
    ExamFrame *Frame10 = nullptr;
    QTableWidget *MSHFlexGrid1 = nullptr;
    ExamResultPanel *Picture2 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    ExamImage *Image4 = nullptr;
    ExamImage *Image5[2] = {};
    QPushButton *Command2[3] = {};

protected:
    void setVisible(bool visible) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void PrepareExamWindow();
    void placeControl(QWidget *control, double left, double top, double width, double height,
                      bool autoSize = false);
    void FitFontsToScreen();
    void applyGeometry(QWidget *control);
    void applyWindowSize();
    void setLabelText(QLabel *label, const QString &text);
    void setGridCellBackground(int row, int col, const QBrush &brush);
    void setGridCurrentCell(int row, int col);
    void gridCurrentCellChanged(int row, int col, int previousRow, int previousCol);
    bool onQuestion() const;
    bool TimeIsUp() const;
    void installKeyPreview();

    struct Placement {
        QRectF twips;
        bool autoSize = false;
    };
    QHash<const QWidget *, Placement> m_place;
    QList<QWidget *> m_scaled; // in creation order

    double m_widthTwips = 15735;
    double m_heightTwips = 9420;
    qint32 m_layoutWidth = 15735;
    qint32 m_layoutHeight = 9420;
    bool m_applyingSize = false;
    qint32 m_gridColWidth = 0;
    qint32 m_gridRowHeight = 0;

    bool m_paperLoaded = false;
    int m_shownPosition = 0; // paper position of the question on the screen, 0 before the first
    bool m_gridByCode = false;
    QString m_questionText;
    QPixmap m_glyphs[6];
    KeyPreview m_keyPreview;

    // The grading statement and the record set it returned, kept while the window lives.
    QString m_gradingQuery;
    std::unique_ptr<Recordset> m_gradingResult;
};

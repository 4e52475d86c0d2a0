// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class GlossButton;
class ExamFrame;
class Recordset;
class UserControl1;

// One vehicle class as the main menu offers it: the caption under its picture (lines
// separated by a carriage return and a line feed) and what an exam of the class takes.
// The spacing of a caption differs from that of its code on purpose ("A2  B2" / "A2 B2").
struct VehicleClassInfo {
    QString caption;
    QString code;    // goes into ExamClassCode
    int minutes = 0; // goes into ExamMinutes
};

// The six classes by VehicleClass index 0..5; the index is also the class that
// GenerateExamPaper draws for.
const std::array<VehicleClassInfo, 6> &VehicleClassTable();

// A stretched class picture with the pressed look's events: MouseDown and MouseUp for
// every press and release of any mouse button, Click after a left press that is released
// over the picture. Its place is kept in twips so that moving it by a few twips and back
// lands on exactly the pixel it came from.
class ClassPicture final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClassPicture)
public:
    explicit ClassPicture(QWidget *parent = nullptr);

    void setTwipsGeometry(double left, double top, double width, double height);
    double Left() const { return m_left; }
    void setLeft(double twips);

signals:
    void MouseDown();
    void MouseUp();
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    double m_left = 0, m_top = 0;
    bool m_clickArmed = false;
};

// The main menu: the program's one long-lived window. Its construction is the window's
// load (PrepareMainMenu): it fits itself into its frame, reads the settings row into the
// shared state and shows the driving school. A click on a class picture starts a mock
// exam of that class; the buttons open practice, the charts, the settings and question
// bank management, each modally.
//
// Closing it is meant to end the program; the program's entry connects that (the window
// itself only closes), so tests can create and drop menus freely.
class Frmlogo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Frmlogo)
public:
    explicit Frmlogo(QWidget *parent = nullptr);
    ~Frmlogo() override;

    // Starts a mock exam of VehicleClass Index: the class's code and minutes into the shared
    // state, a fresh paper, then the exam window, modally. A paper that could not be
    // written or that holds no question is reported instead of opening the exam.
    void LaunchExam(int Index);

    // The texts the school labels show while there is no settings row.
    static QString SchoolNamePlaceholder();
    static QString SchoolAddressPlaceholder();

    // Controls, named as the window's designer named them.
    UserControl1 *UserControl11 = nullptr;
    QWidget *Picture1 = nullptr; // content panel
    ExamFrame *Frame1 = nullptr;
    std::array<ClassPicture *, 6> Image1{};
    std::array<QLabel *, 6> Label1{};
    ExamFrame *Frame2 = nullptr;
    GlossButton *GlossButton6 = nullptr;
    GlossButton *GlossButton7 = nullptr;
    GlossButton *GlossButton8 = nullptr;
    GlossButton *GlossButton9 = nullptr;
    GlossButton *GlossButton10 = nullptr;
    QWidget *Frame3 = nullptr;
    GlossButton *GlossButton1 = nullptr;
    GlossButton *GlossButton2 = nullptr;
    std::array<QLabel *, 2> Label3{};

private:
    // The hidden chart pictures of the chart viewer, by their names there.
    enum class Chart { Picture3 = 3, Picture4, Picture5, Picture6 };

    // A drawn button's stored look: style, scheme and colours (&H00BBGGRR), its place in
    // twips and its picture (a program picture, or none).
    struct ButtonLook {
        qint32 style, scheme;
        quint32 up, hover, down, bright;
        int left, top, width, height;
        QString picture;
    };

    void CreateControls();
    void CreateButtons();
    GlossButton *CreateButton(QWidget *parent, const QString &name, const ButtonLook &look);
    void PrepareMainMenu();
    void LoadSettingsRow();

    void Image1_MouseDown(int Index);
    void Image1_MouseUp(int Index);

    void OpenSettingsWindow();
    void OpenBankManagement();
    void OpenChapterPractice();
    void OpenChart(Chart chart);

    // The settings row's record set stays open while the window lives.
    std::unique_ptr<Recordset> m_settings;
    // An exam is being launched: a second class click then starts nothing.
    bool m_launching = false;
};

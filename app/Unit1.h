// The converter window: nine inputs (WGS-84 latitude and longitude as
// degrees, minutes, seconds and hemisphere, and the ellipsoidal height),
// five read-only results (Bessel latitude, longitude and height, S-JTSK X
// and Y) and the commands that convert, clear and save.
//
// The handlers throw their failures; the window's controller runs each
// handler and shows a failure in the application's error box, so the window
// stays usable.
#pragma once

#include "FormController.h"
#include "FormControls.h"
#include "SaveDialog.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QScrollArea;

// The Qt view of the window's behaviour (FormPort): its controls are built
// from the form's description, its clicks, edits, keys and focus go to the
// window's controller, and its handlers call the toolkit-free commands.
class TForm1 : public QWidget, public FormPort
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // Converts the nine input texts into the five result texts. Empty
    // numeric inputs are first filled with "0"; results are written X, Y,
    // latitude, longitude, height, so a failure leaves the earlier ones.
    void Button1Click() override;

    // Empties the five results; runs on every change of an input.
    void zmena1() override;

    // Writes the nine inputs as typed and the five results as shown into the
    // three-line Windows-1250 results file named in SaveDialog1. Computes
    // and changes nothing; a failing file step raises EInOutError.
    void save() override;

    TSaveDialog SaveDialog1;

    std::string InputText(InputField field) const override;
    void SetInputText(InputField field, std::string_view text) override;
    std::string ResultText(ResultField field) const override;
    void SetResultText(ResultField field, std::string_view text) override;

    void ShowFailure(const std::string &message) override;
    std::optional<std::string> AskResultsFileName() override;
    void CloseWindow() override;
    void PressButton(Control button) override;
    void FocusByKeyboard(Control control, bool backwards) override;
    void ShowActiveButton(Control active) override;
    void ShowHeldInput(InputField field, const std::string &held) override;

protected:
    // The outer size includes the frame, which is known once shown.
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Wire();
    void FitOuterSize();
    std::optional<Control> ControlOfWidget(const QObject *widget) const;
    bool KeyEvent(Control focused, QEvent *event);
    QWidget *widget(Control control) const { return controls_[Index(control)]; }
    QLineEdit *EditOf(InputField field) const;

    QScrollArea *scrollArea_;
    ControlWidgets controls_;
    FormController controller_ {*this};
    bool outerSizeSet_ = false;
};

#pragma once

#include "phonograms/CorrecaoPercentuais.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// "Auto-Correção": recalculates the shares of every phonogram. Started by the
// first argument "*PERCENTUAL" instead of the program's normal work; the
// program ends when it closes. While a run is going "Ok" is disabled and the
// dialog refuses to close.
class Tfrm_AutoCorrecao : public QDialog
{
public:
    explicit Tfrm_AutoCorrecao(QWidget* parent = nullptr);

    // The start-up step: shows the dialog modally over the main window.
    static void executa(QWidget* janelaPrincipal);

    bool executando() const { return m_executando; }
    // The last run's outcome.
    const ResultadoCorrecao& resultado() const { return m_resultado; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setupUi();
    void Button1Click();

    CorrecaoPercentuais m_correcao;
    QLabel* m_lbqtd = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_button1 = nullptr;
    bool m_executando = false;
    ResultadoCorrecao m_resultado;
};

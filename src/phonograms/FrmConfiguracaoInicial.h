#pragma once

#include "core/Linhas.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TDblComboBoxDescText;
class TEditMaiusculo;

// "Configuração Inicial": asked once, when the database has no parameter row.
// It creates the producer's person and holder and the parameter row in one
// transaction; cancelling it ends the program.
class TfrmConfiguracaoInicial : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmConfiguracaoInicial(QWidget* parent = nullptr);

    // The start-up step: with no parameter row, shows the dialog; false when
    // the user cancelled it.
    static bool executa(QWidget* janelaPrincipal);

    // Validates and writes; on failure tells why and keeps the dialog open.
    void confirma();

private:
    void setupUi();
    void mostraTipoPessoa();

    Linhas m_paises;
    TEditMaiusculo* txtNome = nullptr;
    QRadioButton* rdbFisica = nullptr;
    QRadioButton* rdbJuridica = nullptr;
    QLineEdit* txtCpfCnpj = nullptr;
    TDblComboBoxDescText* cbxPais = nullptr;
    TEditMaiusculo* txtSglRadicalIFPI = nullptr;
    TEditMaiusculo* txtSigla = nullptr;
    QLineEdit* txtAnoBase = nullptr;
    QPushButton* btnConfirmar = nullptr;
    QPushButton* btnCancelar = nullptr;
};

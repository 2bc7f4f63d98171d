#pragma once

#include "core/BancoJet.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The conversion of a database of the Windows releases, found at the first
// connection: a window with the table being copied while it runs, and a
// message that says what happened and where the original was kept.
class TfrmImportaJet : public QDialog
{
public:
    explicit TfrmImportaJet(QWidget* parent = nullptr);

    // The conversion the program registers with BancoJet. A failure is shown
    // and ends the program (SilentAbort); the Jet file is then untouched.
    static void executa(const QString& arquivo, BancoJet::Papel papel);

    void mostraTabela(const QString& tabela, int indice, int total);

private:
    void setupUi();

    QLabel* lblMensagem = nullptr;
    QLabel* lblTabela = nullptr;
    QProgressBar* pgbTabelas = nullptr;
};

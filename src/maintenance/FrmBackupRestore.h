#pragma once

#include "core/FrmFormBasico.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TfraIAEC;

// "Cópia de Segurança - TUVRA Database": writes the main database to a backup
// file, or puts a backup in its place. After a restore the program ends, so
// that no window keeps data of the replaced database.
class TfrmBackupRestore : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmBackupRestore(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // The file dialog of the chosen operation; the name goes into txtDir.
    void btnBuscaDirClick();
    // "Iniciar Processo".
    void btnExportarClick();

    // The folder of isrc_db.mdb that TUVRA.ini names; empty, after saying so, without the file.
    static QString RetornaDiretorio();

private:
    void setupUi();
    void acaoAlterada();
    void Backup();
    void Restore();

    TfraIAEC* fraBackup = nullptr;
    QGroupBox* grbAcao = nullptr;
    QRadioButton* rdbAcaoBackup = nullptr;
    QRadioButton* rdbAcaoRestore = nullptr;
    QGroupBox* grbConsulta = nullptr;
    QLineEdit* txtDir = nullptr;
    QToolButton* btnBuscaDir = nullptr;
    QPushButton* btnExportar = nullptr;
};

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Owns the program's three database connections for the whole run:
// CnxMain (isrc_db.mdb), cnxBaseLookup (isrc_db_lookup.mdb), both in the
// folder that TUVRA.ini names, and cnxBaseAuxiliar, the history database
// carried inside the program and written at creation to a private temporary
// folder as "historico.kemo". The main and lookup connections open on first use.
class TDmCnxMain
{
public:
    TDmCnxMain();
    ~TDmCnxMain();

    TDmCnxMain(const TDmCnxMain&) = delete;
    TDmCnxMain& operator=(const TDmCnxMain&) = delete;

    // The one instance, which must exist.
    static TDmCnxMain& instance();
    static bool exists();

    // Connect on first use. A missing TUVRA.ini throws IniAusente (the
    // handler shows it and ends the program); a missing or unreadable
    // database throws DatabaseError with the reason.
    QSqlDatabase CnxMain();
    QSqlDatabase cnxBaseLookup();
    // Not open when the history database could not be written; its users then fail when they query.
    QSqlDatabase cnxBaseAuxiliar() const;

    void ConectarBanco();
    void DesconectarBanco();
    bool conectado() const;

    // A restore has put another file in place of isrc_db.mdb and the program
    // is ending: from now on the main connection stays closed and every use
    // throws DatabaseError, so no window's way out writes into the restored
    // file.
    void bloqueiaBancoSubstituido();
    bool bancoSubstituido() const { return m_bancoSubstituido; }
    static QString mensagemBancoSubstituido()
    {
        return QStringLiteral("O banco de dados foi substituído por uma cópia de segurança; o sistema precisa ser "
                              "reiniciado.");
    }

    // Private folder of this run (mode 0700), ending with a separator.
    QString GetTempDirectory() const;
    // Full path of the history database written at creation.
    QString arquivoEmbedded() const { return m_arquivoEmbedded; }
    // Folder of isrc_db.mdb as TUVRA.ini names it (ending with a separator); empty when the file is missing.
    QString pastaBanco() const;

    // Next value of a named counter (names match without regard to case). One
    // atomic statement; inside the caller's transaction when there is one.
    int RetSeqObj(const QString& pr_NomeObjeto);
    int RetSeqArqExportacao();

    static QString nomeConexaoMain() { return QStringLiteral("CnxMain"); }
    static QString nomeConexaoLookup() { return QStringLiteral("cnxBaseLookup"); }
    static QString nomeConexaoAuxiliar() { return QStringLiteral("cnxBaseAuxiliar"); }

private:
    void ConectarBaseAuxiliar();
    QSqlDatabase conectar(const QString& connectionName, const QString& fileName);

    std::unique_ptr<QTemporaryDir> m_tempDir;
    QString m_arquivoEmbedded;
    bool m_bancoSubstituido = false;
};

// The shape callers know from everywhere else: DmCnxMain().CnxMain().
inline TDmCnxMain& DmCnxMain()
{
    return TDmCnxMain::instance();
}

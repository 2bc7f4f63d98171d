/*
 * Implements import-mdb. It checks that the source is a Jet database and that neither target
 * database exists yet. It then converts the source into a hidden staging folder beside the data
 * folder, adds the bundled lookup database, and upgrades the base there through a temporary
 * configuration that TUVRA_INI points at. Only then does the result move into place and the real
 * configuration get written. A Desfazimento is made before any folder is created, and every return
 * that misses confirma rolls its changes back. Code 2 means bad arguments; code 1 means any other
 * failure.
 */
#include "CliCommand.h"
#include "core/BancoJet.h"
#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/Versao.h"
#include "store/DmConversaoJet.h"
#include "store/DmInicializacao.h"
#include "store/DmValidaVersao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <sys/stat.h>

namespace {

const QString descricao = QStringLiteral(
    "Importa ARQUIVO.mdb, o banco de dados do Access de uma versão do TUVRA para Windows (1.3.0 a 2.1.03),\n"
    "para uma pasta de dados nova: o isrc_db.mdb convertido, o isrc_db_lookup.mdb deste programa e o\n"
    "arquivo de configuração (--ini; sem ele, TUVRA.ini dentro da pasta). Cada tabela é copiada como está,\n"
    "com as linhas conferidas, e em seguida a base é atualizada até a versão do programa. O arquivo original\n"
    "não é alterado. Mostra, por tabela, as linhas lidas e gravadas.");

const QString dir = QStringLiteral("dir");
const QString ini = QStringLiteral("ini");

void declarar(QCommandLineParser& parser)
{
    parser.addOptions({
        {dir, QStringLiteral("Pasta de dados nova."), QStringLiteral("PASTA")},
        {ini, QStringLiteral("Arquivo de configuração a gravar (padrão: PASTA/TUVRA.ini)."), QStringLiteral("ARQUIVO")},
    });
    parser.addPositionalArgument(QStringLiteral("ARQUIVO.mdb"), QStringLiteral("Banco de dados do Access."));
}

// What a failed import leaves goes: the folders it made, the files that
// appeared in the data folder, the configuration file it wrote (or the one
// that was there, put back as it was). Nothing that was there before is
// removed.
class Desfazimento
{
public:
    // Everything is recorded at construction, before the caller creates anything, so later changes
    // can be told apart from what was already there.
    Desfazimento(const QString& pasta, const QString& arquivoIni) : m_pasta(pasta), m_ini(arquivoIni)
    {
        // The data folder and the folder of the configuration file can both be created by the
        // import, so the missing ancestors of each are noted now.
        anota(pasta);
        anota(QFileInfo(arquivoIni).absolutePath());
        // Entry names present now are spared by desfaz; the list is empty when the folder does not
        // exist yet.
        m_havia = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        m_iniExistia = QFileInfo::exists(arquivoIni);
        if (m_iniExistia) {
            QFile f(arquivoIni);
            if (f.open(QIODevice::ReadOnly))
                m_iniAnterior = f.readAll();
        }
    }
    ~Desfazimento()
    {
        // This runs on every way out of executar that skips confirma, including each early return
        // and a thrown exception.
        if (!m_confirmado)
            desfaz();
    }
    // Copying is deleted because two copies would each roll back the same changes.
    Desfazimento(const Desfazimento&) = delete;
    Desfazimento& operator=(const Desfazimento&) = delete;

    void confirma() { m_confirmado = true; }

private:
    // The missing folders on the way to `caminho`, deepest first.
    void anota(const QString& caminho)
    {
        // For example, with caminho /a/b/c where only /a exists, it records /a/b/c, then /a/b,
        // then stops at /a; the acima == d test ends the walk at the root, whose parent is itself.
        for (QString d = QDir::cleanPath(caminho); !QFileInfo::exists(d);) {
            // Duplicates are skipped because the data folder and the configuration folder can
            // share missing ancestors.
            if (!m_criadas.contains(d))
                m_criadas << d;
            const QString acima = QFileInfo(d).absolutePath();
            if (acima == d)
                break;
            d = acima;
        }
    }

    void desfaz()
    {
        // QSaveFile replaces the configuration whole with its earlier bytes; a configuration that
        // did not exist before is simply deleted.
        if (m_iniExistia) {
            QSaveFile f(m_ini);
            if (f.open(QIODevice::WriteOnly)) {
                f.write(m_iniAnterior);
                f.commit();
            }
        } else {
            QFile::remove(m_ini);
        }
        const QDir pasta(m_pasta);
        for (const QFileInfo& entrada :
             pasta.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (m_havia.contains(entrada.fileName()))
                continue;
            // A symbolic link to a folder is removed as a link, so removeRecursively never reaches
            // into its target.
            if (entrada.isDir() && !entrada.isSymLink())
                QDir(entrada.absoluteFilePath()).removeRecursively();
            else
                QFile::remove(entrada.absoluteFilePath());
        }
        // Deepest first; rmdir leaves a folder that is not empty.
        std::sort(m_criadas.begin(), m_criadas.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        // A child's path always extends its parent's, so sorting by length puts it first; rmdir
        // failures are ignored, which keeps any created folder that still holds entries.
        for (const QString& criada : std::as_const(m_criadas))
            QDir().rmdir(criada);
    }

    QString m_pasta;
    QString m_ini;
    // Folders that did not exist when the object was built, filled by anota.
    QStringList m_criadas;
    // Names in the data folder at construction; desfaz never touches these.
    QStringList m_havia;
    bool m_iniExistia = false;
    QByteArray m_iniAnterior;
    // Set only by confirma; it decides whether the destructor rolls back.
    bool m_confirmado = false;
};

// executar sets TUVRA_INI to the staging configuration before calling this. It returns 0 when the
// base was upgraded or was already current, and 1 otherwise; the message tells a base with no
// version row apart from a failed upgrade step.
int atualiza(QTextStream& out, QTextStream& err)
{
    TDmCnxMain conexoes;
    TDmValidaVersao dm(TDmValidaVersao::contextoPrograma(Versao::codKemoMusico));
    const ResultadoAtualizacao resultado = dm.AtualizaBase(Versao::sistema());
    if (resultado.sucesso()) {
        if (resultado.situacao == ResultadoAtualizacao::Situacao::JaAtualizada)
            out << "A base de dados já está na versão " << Versao::sistema() << ".\n";
        else
            out << "Base de dados atualizada da versão " << resultado.versaoInicial << " para a versão "
                << resultado.versaoFinal << ".\n";
        return 0;
    }
    err << "Erro ao atualizar a base de dados importada";
    if (resultado.situacao == ResultadoAtualizacao::Situacao::SemVersao)
        err << ": ela não informa sua versão (não há linha de parâmetros).";
    else
        err << " (versão " << resultado.versaoFinal << "): " << resultado.erro;
    err << Qt::endl;
    return 1;
}

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    // The source and --dir are both required; a missing one is a usage error, code 2.
    if (parser.positionalArguments().size() != 1 || !parser.isSet(dir)) {
        err << "Informe o arquivo do Access e a pasta de dados nova (--dir)." << Qt::endl;
        return 2;
    }
    const QString origem = QFileInfo(parser.positionalArguments().first()).absoluteFilePath();
    if (!BancoJet::ehJet(origem)) {
        err << QDir::toNativeSeparators(origem) << " não é um banco de dados do Access." << Qt::endl;
        return 1;
    }
    const QDir pasta(QFileInfo(parser.value(dir)).absoluteFilePath());
    const QString banco = pasta.filePath(TDmInicializacao::nomeBanco());
    const QString lookup = pasta.filePath(TDmInicializacao::nomeBancoLookup());
    // The check runs before a Desfazimento exists, so a refusal here leaves nothing to roll back.
    for (const QString& arquivo : {banco, lookup}) {
        if (QFileInfo::exists(arquivo)) {
            err << "Já existe " << QDir::toNativeSeparators(arquivo)
                << "; o banco de dados existente não será substituído." << Qt::endl;
            return 1;
        }
    }
    // A relative --ini is resolved against the current directory; without the option, the
    // configuration goes inside the data folder.
    const QString arquivoIni = parser.isSet(ini) ? QFileInfo(parser.value(ini)).absoluteFilePath()
                                                 : pasta.filePath(QStringLiteral("TUVRA.ini"));
    const QString destino = pasta.absolutePath();
    // This choice fixes the install step: a new folder arrives in one rename, while an existing
    // one receives the two database files.
    const bool pastaExistia = QFileInfo::exists(destino);
    const QString acima = QFileInfo(destino).absolutePath();
    // The Desfazimento must be built before mkpath so the folders that mkpath makes are recorded
    // as missing.
    Desfazimento desfazimento(destino, arquivoIni);
    // Only the parent folder is made here; when the data folder is new, it comes from renaming the
    // staging folder.
    if (!QDir().mkpath(acima)) {
        err << "Não foi possível criar a pasta " << QDir::toNativeSeparators(destino) << "." << Qt::endl;
        return 1;
    }
    // The new folder is imported and upgraded whole in a hidden folder beside
    // it, and takes its place only then: a run cut short at any point leaves
    // the data folder as it was.
    QTemporaryDir preparo(QDir(acima).filePath(QStringLiteral(".") + QFileInfo(destino).fileName() +
                                               QStringLiteral("-XXXXXX")));
    // For destino /dados/tuvra, the template gives /dados/.tuvra-XXXXXX with the Xs replaced. As a
    // sibling of the data folder, it stays under the same parent as the final rename target.
    if (!preparo.isValid()) {
        err << "Não foi possível criar uma pasta temporária: " << preparo.errorString() << Qt::endl;
        return 1;
    }
    const QString bancoPreparo = preparo.filePath(TDmInicializacao::nomeBanco());
    const QString lookupPreparo = preparo.filePath(TDmInicializacao::nomeBancoLookup());
    // The leading dot hides the staging configuration, which is deleted once the upgrade succeeds.
    const QString iniPreparo = preparo.filePath(QStringLiteral(".TUVRA.ini"));

    ResultadoImportacao resultado;
    try {
        // Per-table progress goes to err, which leaves out for the final counts.
        resultado = TDmConversaoJet::importaArquivo(origem, bancoPreparo,
                                                    [&err](const QString& tabela, int i, int total) {
                                                        err << "Importando " << tabela << " (" << i << "/" << total
                                                            << ")..." << Qt::endl;
                                                    });
    } catch (const DatabaseError& falha) {
        err << "Não foi possível importar o banco de dados.\n" << falha.text() << Qt::endl;
        return 1;
    }
    for (const TabelaImportada& tabela : resultado.tabelas)
        out << tabela.tabela << ": " << tabela.lidas << " linhas lidas, " << tabela.gravadas << " gravadas\n";
    for (const QString& coluna : resultado.colunasIgnoradas)
        out << "Coluna não copiada: " << coluna << "\n";
    // The counts are flushed now, so they appear even if a later step fails.
    out.flush();

    // Files copied out of Qt resources keep the resource's read-only mode, so the owner's write
    // permission is set explicitly.
    if (!QFile::copy(QStringLiteral(":/tuvra/isrc_db_lookup.mdb"), lookupPreparo) ||
        !QFile::setPermissions(lookupPreparo,
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
        err << "Não foi possível gravar " << QDir::toNativeSeparators(lookup) << "." << Qt::endl;
        return 1;
    }
    // The folder is written with its trailing separator: the program appends the file names directly.
    const auto gravaIni = [](const QString& arquivo, const QString& pastaDados) {
        // The configuration's folder is created first, because IniFile is given only the file
        // path.
        return QDir().mkpath(QFileInfo(arquivo).absolutePath()) &&
               IniFile(arquivo).setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"),
                                         QDir::toNativeSeparators(pastaDados + QLatin1Char('/')));
    };
    if (!gravaIni(iniPreparo, preparo.path())) {
        err << "Não foi possível gravar " << QDir::toNativeSeparators(iniPreparo) << "." << Qt::endl;
        return 1;
    }
    // TUVRA_INI names the staging configuration, whose DATABASEDIR is the staging folder, for as
    // long as atualiza runs.
    qputenv("TUVRA_INI", QFile::encodeName(iniPreparo));
    const int codigo = atualiza(out, err);
    if (codigo != 0)
        return codigo;
    // The staging configuration is deleted so it does not travel into the data folder with the
    // rename.
    QFile::remove(iniPreparo);

    // A new folder arrives in one rename; into an existing one the lookup
    // database goes first and the main database last.
    bool instalado = false;
    if (!pastaExistia) {
        // umask is read by setting it and putting it back. The chmod then gives the new data
        // folder the mode a plain mkdir would get; for example, umask 022 gives 0755 in place of
        // QTemporaryDir's owner-only mode.
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        ::chmod(QFile::encodeName(preparo.path()).constData(), 0777 & ~mascara);
        instalado = QDir().rename(preparo.path(), destino);
        if (instalado)
            preparo.setAutoRemove(false);
    } else {
        // If the second rename fails, the lookup file already moved is not in m_havia, so the
        // rollback deletes it.
        instalado = QFile::rename(lookupPreparo, lookup) && QFile::rename(bancoPreparo, banco);
    }
    if (!instalado) {
        err << "Não foi possível gravar " << QDir::toNativeSeparators(banco) << "." << Qt::endl;
        return 1;
    }
    // TUVRA_INI is switched to the final configuration file, which points at the installed folder.
    qputenv("TUVRA_INI", QFile::encodeName(arquivoIni));
    if (!gravaIni(arquivoIni, destino)) {
        err << "Não foi possível gravar " << QDir::toNativeSeparators(arquivoIni) << "." << Qt::endl;
        return 1;
    }
    // This is reached only after every step has succeeded, so the destructor keeps the import.
    desfazimento.confirma();
    return 0;
}

} // namespace

CliCommand cmdImportMdb()
{
    return {QStringLiteral("import-mdb"),
            QStringLiteral("Importa o banco de dados do Access de uma versão para Windows numa pasta de dados nova."),
            descricao, declarar, executar};
}

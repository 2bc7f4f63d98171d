/*
 * Backs a small register window with SQL. TDmDemo runs each statement on the connection it holds,
 * and on delete it refuses rows referenced from DEMO_uso_tb. TfrmDemo supplies what the
 * list-and-edit base asks for: the grid columns, the form fields, filling those fields from a row,
 * validation and saving. valida checks the fields; gravaRegistro writes them, drawing a new id and
 * inserting for an inclusion, otherwise updating the row behind the given key, and returns the key
 * of the saved row.
 */
#include "DemoRegistro.h"

#include "core/Clock.h"
#include "core/DateEditGMA.h"
#include "core/Dialogs.h"
#include "core/DmCnxMain.h"
#include "core/EditMaiusculo.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QTableView>

void TDmDemo::criaTabelas(const QSqlDatabase& db)
{
    // nome is UNIQUE, so a second row with the same name is refused by the database.
    Sql::run(db, QStringLiteral("CREATE TABLE DEMO_registro_tb (id_demo INTEGER PRIMARY KEY, "
                                "nome VARCHAR(30) NOT NULL UNIQUE, dt_nascimento TEXT, is_ativo INTEGER NOT NULL, "
                                "dt_inclusao TEXT, dt_alteracao TEXT, usuario VARCHAR(50))"));
    Sql::run(db, QStringLiteral("CREATE TABLE DEMO_uso_tb (id_uso INTEGER PRIMARY KEY, id_demo INTEGER NOT NULL)"));
}

Linhas TDmDemo::MostraDados() const
{
    // ativo is a display column: any nonzero is_ativo reads SIM. Rows come sorted by name under
    // the PTBR collation.
    return lerLinhas(Sql::run(m_db, QStringLiteral("SELECT id_demo, nome, dt_nascimento, is_ativo, usuario, "
                                                   "CASE WHEN is_ativo <> 0 THEN 'SIM' ELSE 'NÃO' END AS ativo "
                                                   "FROM DEMO_registro_tb ORDER BY nome COLLATE PTBR")));
}

int TDmDemo::NewId() const
{
    // The id comes from the id_demo sequence through a DmCnxMain built on the spot, not through
    // m_db.
    return DmCnxMain().RetSeqObj(QStringLiteral("id_demo"));
}

void TDmDemo::Incluir(int id, const QString& nome, const QDate& nascimento, bool ativo) const
{
    // Only dt_inclusao is stamped on insert; dt_alteracao stays null until the first Alterar. The
    // date and flag pass through Sql::date and Sql::flag, the form that carregaCampos reads back
    // with Sql::toDate and Sql::isSet.
    Sql::run(
        m_db,
        QStringLiteral("INSERT INTO DEMO_registro_tb (id_demo, nome, dt_nascimento, is_ativo, dt_inclusao, usuario) "
                       "VALUES (:id, :nome, :nascimento, :ativo, :agora, :usuario)"),
        {{QStringLiteral(":id"), id},
         {QStringLiteral(":nome"), nome},
         {QStringLiteral(":nascimento"), Sql::date(nascimento)},
         {QStringLiteral(":ativo"), Sql::flag(ativo)},
         {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
         {QStringLiteral(":usuario"), RetornaUsuario()}});
}

void TDmDemo::Alterar(int id, const QString& nome, const QDate& nascimento, bool ativo) const
{
    // Stamps dt_alteracao and the user but leaves dt_inclusao alone; an id that matches no row
    // updates nothing.
    Sql::run(m_db,
             QStringLiteral("UPDATE DEMO_registro_tb SET nome = :nome, dt_nascimento = :nascimento, is_ativo = :ativo, "
                            "dt_alteracao = :agora, usuario = :usuario WHERE id_demo = :id"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":nome"), nome},
              {QStringLiteral(":nascimento"), Sql::date(nascimento)},
              {QStringLiteral(":ativo"), Sql::flag(ativo)},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
}

bool TDmDemo::Excluir(int id) const
{
    const QVariantMap chave{{QStringLiteral(":id"), id}};
    // A row still used in DEMO_uso_tb is kept and false is returned, so the caller can tell a
    // refusal from a deletion; the same bound key serves both statements.
    if (Sql::exists(m_db, QStringLiteral("SELECT 1 FROM DEMO_uso_tb WHERE id_demo = :id"), chave))
        return false;
    Sql::run(m_db, QStringLiteral("DELETE FROM DEMO_registro_tb WHERE id_demo = :id"), chave);
    return true;
}

// id_demo names the key column to the base; the connection is moved into the data object.
TfrmDemo::TfrmDemo(QSqlDatabase db, const Abertura& abertura)
    : TfrmListaEdicao(QStringLiteral("id_demo"), abertura), m_dm(std::move(db))
{
    setupUi();
}

void TfrmDemo::setupUi()
{
    setWindowTitle(QStringLiteral("Registros de Demonstração"));
    grade()->setObjectName(QStringLiteral("DbgDemo"));
    // Stored dates show as dd/MM/yyyy, centered.
    modelo()->setColunas({
        {QStringLiteral("nome"), QStringLiteral("Nome")},
        {QStringLiteral("dt_nascimento"), QStringLiteral("Nascimento"),
         [](const QVariant& v) { return Sql::toDate(v).toString(QStringLiteral("dd/MM/yyyy")); }, Qt::AlignCenter},
        {QStringLiteral("ativo"), QStringLiteral("Ativo")},
    });

    // 30 matches the VARCHAR(30) width of nome.
    txtNome = new TEditMaiusculo(30, painel());
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNascimento = new TDateEditGMA(painel());
    txtNascimento->setObjectName(QStringLiteral("txtNascimento"));
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"), painel());
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));

    auto* layout = new QFormLayout(painel());
    layout->addRow(QStringLiteral("Nome *"), txtNome);
    layout->addRow(QStringLiteral("Nascimento"), txtNascimento);
    layout->addRow(QString(), ckbAtivo);
}

void TfrmDemo::carregaCampos(const QSqlRecord& linha)
{
    txtNome->setText(linha.value(QStringLiteral("nome")).toString());
    txtNascimento->setData(Sql::toDate(linha.value(QStringLiteral("dt_nascimento"))));
    // Reads the raw is_ativo, not the SIM/NÃO text of the ativo column.
    ckbAtivo->setChecked(Sql::isSet(linha.value(QStringLiteral("is_ativo"))));
}

void TfrmDemo::limpaCampos()
{
    txtNome->clear();
    txtNascimento->limpa();
    // A new record starts out active.
    ckbAtivo->setChecked(true);
}

bool TfrmDemo::valida(Operacao)
{
    // Checks run in screen order and stop at the first failure, leaving the focus on the field to
    // fix; whitespace alone counts as no name.
    if (txtNome->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nome obrigatório !"));
        txtNome->setFocus();
        return false;
    }
    // verifica raises its own warning, so none is shown here.
    if (!txtNascimento->verifica()) {
        txtNascimento->setFocus();
        return false;
    }
    return true;
}

QVariant TfrmDemo::gravaRegistro(Operacao operacao, const QVariant& chave)
{
    // The name is saved trimmed, as valida judged it.
    const QString nome = txtNome->text().trimmed();
    if (operacao == Operacao::Inclusao) {
        const int id = m_dm.NewId();
        m_dm.Incluir(id, nome, txtNascimento->data(), ckbAtivo->isChecked());
        // The new id is returned so the caller has the key of the inserted row.
        return id;
    }
    m_dm.Alterar(chave.toInt(), nome, txtNascimento->data(), ckbAtivo->isChecked());
    return chave;
}

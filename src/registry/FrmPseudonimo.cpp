/*
 * Edits the pseudonyms of one holder inside the list-and-edit base. Rows for iId_Titular are read
 * by lerLinhas, put into the fields by mostra, read back by digitado and saved by gravaRegistro.
 * valida runs both of its checks and reports every failure instead of stopping at the first one.
 * podeFechar refuses to close while the holder has pseudonyms but none of them is principal.
 * criaPseudonimo sets the holder before returning the window.
 */
#include "registry/FrmPseudonimo.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/Sql.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTableView>

using Formulario::nomeado;

TfrmPseudonimo::TfrmPseudonimo(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_pseudonimo"), abertura, parent)
{
    setupUi();
    setRelerAposErro(true);
}

void TfrmPseudonimo::setupUi()
{
    setObjectName(QStringLiteral("frmPseudonimo"));
    setWindowTitle(QStringLiteral("Pseudônimos do Titular"));

    grade()->setObjectName(QStringLiteral("DbgPseudonimo"));
    modelo()->setColunas({{QStringLiteral("pseudonimo"), QStringLiteral("Pseudônimo")},
                          {QStringLiteral("principal"), QStringLiteral("Principal"), {}, Qt::AlignCenter}});
    grade()->setMinimumSize(440, 220);

    txtPseudonimo = nomeado(new TEditMaiusculo(50, painel()), "txtPseudonimo");
    ckbPrincipal = nomeado(new QCheckBox(QStringLiteral("Principal"), painel()), "ckbPrincipal");

    auto* layout = new QGridLayout(painel());
    layout->setContentsMargins(0, 4, 0, 0);
    Formulario::campo(layout, 0, 0, QStringLiteral("Pseudônimo *"), txtPseudonimo);
    layout->addWidget(ckbPrincipal, 1, 1);
    layout->setColumnStretch(0, 1);
}

bool TfrmPseudonimo::TemPseudo(int pr_iId_Titular)
{
    // Passes the question straight to the data module.
    return m_dm.TemPseudo(pr_iId_Titular);
}

bool TfrmPseudonimo::ExistePseudoPrincipal(int pr_iId_Titular)
{
    // The data module is asked for the principal only when the holder has some pseudonym. A
    // principal exists when MostraPseudoPrincipal returns a value.
    if (!TemPseudo(pr_iId_Titular))
        return false;
    return m_dm.MostraPseudoPrincipal(pr_iId_Titular).has_value();
}

void TfrmPseudonimo::carregaCampos(const QSqlRecord& linha)
{
    mostra(TDmPseudonimo::registro(linha));
}

void TfrmPseudonimo::mostra(const Pseudonimo& p)
{
    txtPseudonimo->carrega(p.pseudonimo);
    ckbPrincipal->setChecked(p.principal);
}

Pseudonimo TfrmPseudonimo::digitado() const
{
    Pseudonimo p;
    // The pseudonym is tied to the window's holder. idPseudonimo is set later by gravaRegistro.
    p.idTitular = iId_Titular;
    p.pseudonimo = txtPseudonimo->text();
    p.principal = ckbPrincipal->isChecked();
    return p;
}

void TfrmPseudonimo::limpaCampos()
{
    txtPseudonimo->clear();
    ckbPrincipal->setChecked(false);
}

bool TfrmPseudonimo::valida(Operacao operacao)
{
    // Each failure shows its own warning. When both fail, two warnings appear and focus ends on
    // Principal.
    bool ok = true;
    if (txtPseudonimo->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Pseudonimo obrigatório !"));
        txtPseudonimo->setFocus();
        ok = false;
    }
    // The row being altered does not count against itself, so a principal
    // pseudonym can be renamed while it stays principal.
    const int proprio = operacao == Operacao::Alteracao ? chaveAtual().toInt() : 0;
    // On insertion nothing is excluded (0), so any existing principal refuses the new one.
    if (ckbPrincipal->isChecked() && m_dm.ExisteOutroPrincipal(iId_Titular, proprio)) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Já existe pseudônimo definido como principal !"));
        ckbPrincipal->setFocus();
        ok = false;
    }
    return ok;
}

QVariant TfrmPseudonimo::gravaRegistro(Operacao operacao, const QVariant& chave)
{
    Pseudonimo p = digitado();
    // On insertion, the key is replaced by the id that Incluir returns.
    p.idPseudonimo = chave.toInt();
    if (operacao == Operacao::Inclusao)
        p.idPseudonimo = m_dm.Incluir(p);
    else
        m_dm.Alterar(p);
    return p.idPseudonimo;
}

bool TfrmPseudonimo::podeFechar()
{
    bool semPrincipal = false;
    try {
        // Trace: no pseudonyms gives false && false, so the window closes. Pseudonyms with no
        // principal gives true && true, so closing is refused. Pseudonyms with a principal gives
        // false, so the window closes.
        semPrincipal = !ExistePseudoPrincipal(iId_Titular) && TemPseudo(iId_Titular);
    } catch (const DatabaseError& erro) {
        // The check could not run: the user is told why, and a database that
        // cannot be read does not keep the window open forever.
        Dialogs::warning(captionAtencao(),
                         comMotivo(QStringLiteral("É obrigatório definir o pseudônimo principal !"), erro));
        return true;
    }
    if (semPrincipal) {
        Dialogs::warning(captionAtencao(), QStringLiteral("É obrigatório definir o pseudônimo principal !"));
        return false;
    }
    return true;
}

TfrmPseudonimo* criaPseudonimo(const Abertura& abertura, int idTitular)
{
    auto* janela = new TfrmPseudonimo(abertura);
    // The holder is set on the new window before it is returned to the opener.
    janela->iId_Titular = idTitular;
    return janela;
}

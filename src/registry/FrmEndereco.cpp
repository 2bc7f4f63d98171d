/*
 * Edits the addresses of one person inside the list-and-edit window base. Rows for iId_Pessoa come
 * from the data module; carregaCampos and mostra put a row into the fields, digitado reads the
 * fields back into an Endereco, and gravaRegistro inserts or alters it. aoIncluir and aoAlterar
 * set iId_Endereco before validation, and validaCampos passes it to the duplicate-principal check.
 * The principal flag is guarded three times: it is preset on a person's first address, it is
 * required while the person has no address yet, and podeFechar checks it again before the window
 * closes.
 */
#include "registry/FrmEndereco.h"

#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTableView>

namespace {

// A null key, meaning nothing chosen in the combo, becomes no value rather than 0, so idUf and
// idPais stay unset. Any other key is read as an int.
std::optional<int> chaveOpcional(const TDblComboBoxText* combo)
{
    const QVariant chave = combo->chave();
    if (chave.isNull())
        return std::nullopt;
    return chave.toInt();
}

// Drops every non-digit, so the mask's hyphen and blank spaces never reach the stored CEP. For
// example, "12345-678" becomes "12345678", and an untouched mask gives an empty string.
QString soDigitos(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c.isDigit())
            digitos += c;
    }
    return digitos;
}

} // namespace

using Formulario::campo;
using Formulario::nomeado;

TfrmEndereco::TfrmEndereco(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_endereco"), abertura, parent)
{
    // The combos exist only after setupUi, so the state and country lists are loaded into them
    // after this call.
    setupUi();
    setMostraErroBanco(false);
    setRelerAposErro(true);
    cbxUf->setDataSet(m_dm.MostraUf());
    cbxPais->setDataSet(m_dm.MostraPais());
}

void TfrmEndereco::setupUi()
{
    setObjectName(QStringLiteral("frmEndereco"));
    setWindowTitle(QStringLiteral("Endereço"));

    grade()->setObjectName(QStringLiteral("DbgEndereco"));
    // The grid shows only address, district and city; the other fields are seen only in the edit
    // panel.
    modelo()->setColunas({{QStringLiteral("endereco"), QStringLiteral("Endereço")},
                          {QStringLiteral("bairro"), QStringLiteral("Bairro")},
                          {QStringLiteral("cidade"), QStringLiteral("Cidade")}});
    grade()->setMinimumSize(640, 200);

    QWidget* p = painel();
    txtEndereco = nomeado(new TEditMaiusculo(60, p), "txtEndereco");
    txtComplemento = nomeado(new TEditMaiusculo(60, p), "txtComplemento");
    txtBairro = nomeado(new TEditMaiusculo(30, p), "txtBairro");
    txtCidade = nomeado(new TEditMaiusculo(30, p), "txtCidade");
    txtCep = nomeado(new QLineEdit(p), "txtCep");
    // The hyphen is shown, never stored.
    txtCep->setInputMask(QStringLiteral("00000-000; "));
    // The width allows ten zero digits plus 16 pixels of padding, which is enough for the masked
    // CEP with its hyphen.
    txtCep->setMaximumWidth(txtCep->fontMetrics().horizontalAdvance(QStringLiteral("00000-0000")) + 16);
    ckbCorrespondencia = nomeado(new QCheckBox(QStringLiteral("Principal"), p), "ckbCorrespondencia");
    cbxUf = nomeado(new TDblComboBoxText(p), "cbxUf");
    cbxUf->setCampoChave(QStringLiteral("id_uf"));
    cbxUf->setCampoDesc(QStringLiteral("sigla"));
    cbxUf->setMinimumContentsLength(4);
    cbxPais = nomeado(new TDblComboBoxText(p), "cbxPais");
    cbxPais->setCampoChave(QStringLiteral("id_pais"));
    cbxPais->setCampoDesc(QStringLiteral("nome"));
    cbxPais->setMinimumContentsLength(20);

    auto* layout = new QGridLayout(p);
    layout->setContentsMargins(0, 4, 0, 0);
    campo(layout, 0, 0, QStringLiteral("Endereço *"), txtEndereco, 3);
    campo(layout, 0, 3, QStringLiteral("Complemento"), txtComplemento, 2);
    campo(layout, 2, 0, QStringLiteral("Bairro"), txtBairro);
    campo(layout, 2, 1, QStringLiteral("Cidade"), txtCidade);
    campo(layout, 2, 2, QStringLiteral("CEP"), txtCep);
    campo(layout, 2, 3, QStringLiteral("UF"), cbxUf);
    campo(layout, 2, 4, QStringLiteral("País"), cbxPais);
    layout->addWidget(ckbCorrespondencia, 4, 0);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 3);
    layout->setColumnStretch(4, 2);

    // Tab goes from CEP to the principal check box and only then to UF and País, which is not the
    // grid's visual order.
    setTabOrder(txtEndereco, txtComplemento);
    setTabOrder(txtComplemento, txtBairro);
    setTabOrder(txtBairro, txtCidade);
    setTabOrder(txtCidade, txtCep);
    setTabOrder(txtCep, ckbCorrespondencia);
    setTabOrder(ckbCorrespondencia, cbxUf);
    setTabOrder(cbxUf, cbxPais);
}

void TfrmEndereco::carregaCampos(const QSqlRecord& linha)
{
    mostra(TDmEndereco::registro(linha));
}

void TfrmEndereco::mostra(const Endereco& e)
{
    txtEndereco->carrega(e.endereco);
    txtComplemento->carrega(e.complemento);
    txtBairro->carrega(e.bairro);
    txtCidade->carrega(e.cidade);
    txtCep->setText(e.cep);
    ckbCorrespondencia->setChecked(e.correspondencia);
    // A missing UF or country is shown as a null key, which leaves the combo empty.
    cbxUf->setChave(e.idUf ? QVariant(*e.idUf) : QVariant());
    cbxPais->setChave(e.idPais ? QVariant(*e.idPais) : QVariant());
    // Long texts show from their beginning.
    for (QLineEdit* campo : painel()->findChildren<QLineEdit*>())
        campo->setCursorPosition(0);
}

Endereco TfrmEndereco::digitado() const
{
    Endereco e;
    // The address is tied to the window's person. idEndereco is left unset here because
    // gravaRegistro fills it.
    e.idPessoa = iId_Pessoa;
    e.endereco = txtEndereco->text();
    e.complemento = txtComplemento->text();
    e.bairro = txtBairro->text();
    e.cidade = txtCidade->text();
    e.cep = soDigitos(txtCep->text());
    e.correspondencia = ckbCorrespondencia->isChecked();
    e.idUf = chaveOpcional(cbxUf);
    e.idPais = chaveOpcional(cbxPais);
    return e;
}

void TfrmEndereco::limpaCampos()
{
    // The casts give the braced list a single element type. The TEditMaiusculo pointers and the
    // plain QLineEdit for CEP could not otherwise share one list.
    for (QLineEdit* campo : {static_cast<QLineEdit*>(txtEndereco), static_cast<QLineEdit*>(txtComplemento),
                             static_cast<QLineEdit*>(txtBairro), static_cast<QLineEdit*>(txtCidade), txtCep})
        campo->clear();
    cbxUf->setChave({});
    cbxPais->setChave({});
    ckbCorrespondencia->setChecked(false);
}

bool TfrmEndereco::aoIncluir()
{
    // The first address of a person is its principal one.
    ckbCorrespondencia->setChecked(!m_dm.TemEndereco(iId_Pessoa));
    // While inserting, no address id exists yet, so 0 is what validaCampos later passes to
    // Validar.
    iId_Endereco = 0;
    txtEndereco->setFocus();
    return true;
}

bool TfrmEndereco::aoAlterar()
{
    // Altering takes the key of the grid's current row, and this is the id validaCampos passes to
    // Validar.
    iId_Endereco = chaveAtual().toInt();
    return true;
}

bool TfrmEndereco::valida(Operacao)
{
    const bool ok = validaCampos();
    // A failed check calls MostraDados before answering false.
    if (!ok)
        MostraDados();
    return ok;
}

bool TfrmEndereco::validaCampos()
{
    // The checks run in order and stop at the first failure, so each attempt shows one warning and
    // focuses the field at fault.
    if (txtEndereco->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Endereço obrigatório !"));
        txtEndereco->setFocus();
        return false;
    }
    // Example: a person with no address yet who saves one with Principal unchecked is refused
    // here.
    if (!m_dm.TemEndereco(iId_Pessoa) && !ckbCorrespondencia->isChecked()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("O endereço deve estar marcado como principal !"));
        ckbCorrespondencia->setFocus();
        return false;
    }
    // The data module is asked about another principal only when this address is marked principal.
    if (ckbCorrespondencia->isChecked() && m_dm.Validar(iId_Pessoa, iId_Endereco, TDmEndereco::Flag::Correspondencia)) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Já existe um endereço como principal !"));
        ckbCorrespondencia->setFocus();
        return false;
    }
    return true;
}

QVariant TfrmEndereco::gravaRegistro(Operacao operacao, const QVariant& chave)
{
    Endereco e = digitado();
    // On insertion, the incoming key is replaced by the id that Incluir returns. On alteration,
    // the incoming key is kept.
    e.idEndereco = chave.toInt();
    if (operacao == Operacao::Inclusao)
        e.idEndereco = m_dm.Incluir(e);
    else
        m_dm.Alterar(e);
    // The saved id goes back to the base as the row's key.
    return e.idEndereco;
}

bool TfrmEndereco::podeFechar()
{
    bool semPrincipal = false;
    try {
        // Because of the &&, ValidarCorresp runs only when the person has addresses. A person with
        // none can always close the window.
        semPrincipal = m_dm.TemEndereco(iId_Pessoa) && !m_dm.ValidarCorresp(iId_Pessoa);
    } catch (const DatabaseError& erro) {
        // The check could not run: the user is told why, and a database that
        // cannot be read does not keep the window open forever.
        Dialogs::warning(
            captionAtencao(),
            comMotivo(QStringLiteral("É obrigatório marcar pelo menos um endereço como principal !"), erro));
        return true;
    }
    if (semPrincipal) {
        Dialogs::warning(captionAtencao(),
                         QStringLiteral("É obrigatório marcar pelo menos um endereço como principal !"));
        return false;
    }
    return true;
}

TfrmEndereco* criaEndereco(const Abertura& abertura, int idPessoa)
{
    // The person is set on the new window before it is returned; the caller shows it.
    auto* janela = new TfrmEndereco(abertura);
    janela->iId_Pessoa = idPessoa;
    return janela;
}

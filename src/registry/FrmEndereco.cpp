#include "registry/FrmEndereco.h"

#include "core/DblComboBoxText.h"
#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTableView>

namespace {

std::optional<int> chaveOpcional(const TDblComboBoxText* combo)
{
    const QVariant chave = combo->chave();
    if (chave.isNull())
        return std::nullopt;
    return chave.toInt();
}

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

TfrmEndereco::TfrmEndereco(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_endereco"), abertura, parent)
{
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
    modelo()->setColunas({{QStringLiteral("endereco"), QStringLiteral("Endereço")},
                          {QStringLiteral("bairro"), QStringLiteral("Bairro")},
                          {QStringLiteral("cidade"), QStringLiteral("Cidade")}});
    grade()->setMinimumSize(640, 200);

    txtEndereco = new TEditMaiusculo(60, painel());
    txtEndereco->setObjectName(QStringLiteral("txtEndereco"));
    txtComplemento = new TEditMaiusculo(60, painel());
    txtComplemento->setObjectName(QStringLiteral("txtComplemento"));
    txtBairro = new TEditMaiusculo(30, painel());
    txtBairro->setObjectName(QStringLiteral("txtBairro"));
    txtCidade = new TEditMaiusculo(30, painel());
    txtCidade->setObjectName(QStringLiteral("txtCidade"));
    txtCep = new QLineEdit(painel());
    txtCep->setObjectName(QStringLiteral("txtCep"));
    // The hyphen is shown, never stored.
    txtCep->setInputMask(QStringLiteral("00000-000; "));
    txtCep->setMaximumWidth(txtCep->fontMetrics().horizontalAdvance(QStringLiteral("00000-0000")) + 16);
    ckbCorrespondencia = new QCheckBox(QStringLiteral("Principal"), painel());
    ckbCorrespondencia->setObjectName(QStringLiteral("ckbCorrespondencia"));
    cbxUf = new TDblComboBoxText(painel());
    cbxUf->setObjectName(QStringLiteral("cbxUf"));
    cbxUf->setCampoChave(QStringLiteral("id_uf"));
    cbxUf->setCampoDesc(QStringLiteral("sigla"));
    cbxUf->setMinimumContentsLength(4);
    cbxPais = new TDblComboBoxText(painel());
    cbxPais->setObjectName(QStringLiteral("cbxPais"));
    cbxPais->setCampoChave(QStringLiteral("id_pais"));
    cbxPais->setCampoDesc(QStringLiteral("nome"));
    cbxPais->setMinimumContentsLength(20);

    auto* layout = new QGridLayout(painel());
    layout->setContentsMargins(0, 4, 0, 0);
    const auto rotulo = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, painel());
        l->setBuddy(campo);
        return l;
    };
    layout->addWidget(rotulo(QStringLiteral("Endereço *"), txtEndereco), 0, 0, 1, 3);
    layout->addWidget(rotulo(QStringLiteral("Complemento"), txtComplemento), 0, 3, 1, 2);
    layout->addWidget(txtEndereco, 1, 0, 1, 3);
    layout->addWidget(txtComplemento, 1, 3, 1, 2);
    layout->addWidget(rotulo(QStringLiteral("Bairro"), txtBairro), 2, 0);
    layout->addWidget(rotulo(QStringLiteral("Cidade"), txtCidade), 2, 1);
    layout->addWidget(rotulo(QStringLiteral("CEP"), txtCep), 2, 2);
    layout->addWidget(rotulo(QStringLiteral("UF"), cbxUf), 2, 3);
    layout->addWidget(rotulo(QStringLiteral("País"), cbxPais), 2, 4);
    layout->addWidget(txtBairro, 3, 0);
    layout->addWidget(txtCidade, 3, 1);
    layout->addWidget(txtCep, 3, 2);
    layout->addWidget(cbxUf, 3, 3);
    layout->addWidget(cbxPais, 3, 4);
    layout->addWidget(ckbCorrespondencia, 4, 0);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 3);
    layout->setColumnStretch(4, 2);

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
    txtEndereco->setText(linha.value(QStringLiteral("endereco")).toString());
    txtComplemento->setText(linha.value(QStringLiteral("complemento")).toString());
    txtBairro->setText(linha.value(QStringLiteral("bairro")).toString());
    txtCidade->setText(linha.value(QStringLiteral("cidade")).toString());
    txtCep->setText(linha.value(QStringLiteral("cep")).toString());
    ckbCorrespondencia->setChecked(linha.value(QStringLiteral("is_correspondencia")).toInt() != 0);
    cbxUf->setChave(linha.value(QStringLiteral("id_uf")));
    cbxPais->setChave(linha.value(QStringLiteral("id_pais")));
    // Long texts show from their beginning.
    for (QLineEdit* campo : painel()->findChildren<QLineEdit*>())
        campo->setCursorPosition(0);
}

void TfrmEndereco::limpaCampos()
{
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
    iId_Endereco = 0;
    txtEndereco->setFocus();
    return true;
}

bool TfrmEndereco::aoAlterar()
{
    iId_Endereco = chaveAtual().toInt();
    return true;
}

bool TfrmEndereco::valida(QChar)
{
    const bool ok = validaCampos();
    if (!ok)
        MostraDados();
    return ok;
}

bool TfrmEndereco::validaCampos()
{
    if (txtEndereco->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Endereço obrigatório !"));
        txtEndereco->setFocus();
        return false;
    }
    if (!m_dm.TemEndereco(iId_Pessoa) && !ckbCorrespondencia->isChecked()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("O endereço deve estar marcado como principal !"));
        ckbCorrespondencia->setFocus();
        return false;
    }
    if (ckbCorrespondencia->isChecked() && m_dm.Validar(iId_Pessoa, iId_Endereco, TDmEndereco::Flag::Correspondencia)) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Já existe um endereço como principal !"));
        ckbCorrespondencia->setFocus();
        return false;
    }
    return true;
}

QVariant TfrmEndereco::gravaRegistro(QChar operacao, const QVariant& chave)
{
    Endereco e;
    e.idEndereco = chave.toInt();
    e.idPessoa = iId_Pessoa;
    e.endereco = txtEndereco->text();
    e.complemento = txtComplemento->text();
    e.bairro = txtBairro->text();
    e.cidade = txtCidade->text();
    e.cep = soDigitos(txtCep->text());
    e.correspondencia = ckbCorrespondencia->isChecked();
    e.idUf = chaveOpcional(cbxUf);
    e.idPais = chaveOpcional(cbxPais);
    if (operacao == u'I')
        e.idEndereco = m_dm.Incluir(e);
    else
        m_dm.Alterar(e);
    return e.idEndereco;
}

bool TfrmEndereco::podeFechar()
{
    bool semPrincipal = false;
    try {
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
    auto* janela = new TfrmEndereco(abertura);
    janela->iId_Pessoa = idPessoa;
    return janela;
}

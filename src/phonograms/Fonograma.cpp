#include "phonograms/Fonograma.h"

#include "core/Errors.h"
#include "core/Transaction.h"

QList<QVariantList>& TFonograma::lista(Tabela tabela)
{
    switch (tabela) {
    case Tabela::Fonograma:
        return m_fonograma;
    case Tabela::Titular:
        return lstTitular;
    case Tabela::TitInstru:
        return lstTitInstru;
    case Tabela::Coletivo:
        return lstColetivo;
    case Tabela::Elemento:
        break;
    }
    return lstElemento;
}

void TFonograma::guardaFonograma(int idFonograma)
{
    m_idFonograma = idFonograma;
    m_fonograma = m_dm.LeLinhas(Tabela::Fonograma, idFonograma);
    lstTitular.clear();
    lstTitInstru.clear();
    lstColetivo.clear();
    lstElemento.clear();
}

void TFonograma::guardaTitInstru()
{
    lstTitInstru = m_dm.LeLinhas(Tabela::TitInstru, m_idFonograma);
}

void TFonograma::guardaTitular()
{
    lstTitular = m_dm.LeLinhas(Tabela::Titular, m_idFonograma);
}

void TFonograma::guardaColetivo()
{
    lstColetivo = m_dm.LeLinhas(Tabela::Coletivo, m_idFonograma);
}

void TFonograma::guardaElemento()
{
    lstElemento = m_dm.LeLinhas(Tabela::Elemento, m_idFonograma);
}

void TFonograma::guarda(int idFonograma)
{
    guardaFonograma(idFonograma);
    guardaTitInstru();
    guardaTitular();
    guardaColetivo();
    guardaElemento();
}

void TFonograma::limpaElemento(int idFonograma)
{
    m_dm.LimpaLinhas(Tabela::Elemento, idFonograma);
}

void TFonograma::limpaColetivo(int idFonograma)
{
    m_dm.LimpaLinhas(Tabela::Coletivo, idFonograma);
}

void TFonograma::limpaTitInstru(int idFonograma)
{
    m_dm.LimpaLinhas(Tabela::TitInstru, idFonograma);
}

void TFonograma::limpaTitular(int idFonograma)
{
    m_dm.LimpaLinhas(Tabela::Titular, idFonograma);
}

void TFonograma::restauraFonograma()
{
    // With the database's references unchecked, a collective deleted in
    // another window meanwhile would come back as a dangling association.
    const int colunaColetivoTitular =
        static_cast<int>(TDmDadosFonograma::colunas(Tabela::Titular).indexOf(QStringLiteral("id_coletivo")));
    QList<int> coletivos;
    for (const QVariantList& linha : std::as_const(lstColetivo))
        coletivos << linha.at(2).toInt();
    for (const QVariantList& linha : std::as_const(lstTitular))
        if (!linha.at(colunaColetivoTitular).isNull() && linha.at(colunaColetivoTitular).toInt() != 0)
            coletivos << linha.at(colunaColetivoTitular).toInt();
    for (int coletivo : std::as_const(coletivos))
        if (!m_dm.ExisteColetivo(coletivo))
            throw DatabaseError(QStringLiteral("O coletivo %1 não existe mais; os dados do fonograma não puderam"
                                               " ser restaurados.")
                                    .arg(coletivo));

    Transaction transacao(m_dm.db());
    limpaElemento(m_idFonograma);
    limpaColetivo(m_idFonograma);
    limpaTitInstru(m_idFonograma);
    limpaTitular(m_idFonograma);
    m_dm.LimpaLinhas(Tabela::Fonograma, m_idFonograma);
    // Holders before the instruments that refer to them.
    for (Tabela tabela : {Tabela::Fonograma, Tabela::Elemento, Tabela::Coletivo, Tabela::Titular, Tabela::TitInstru})
        for (const QVariantList& linha : std::as_const(lista(tabela)))
            m_dm.InsereLinha(tabela, linha);
    transacao.commitOrThrow();
}

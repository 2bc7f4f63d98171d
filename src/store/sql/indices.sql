-- Indexes of the main database. Every statement may run again on a database
-- that already has some of them: new databases and upgraded ones both run
-- this file, so databases of every origin end with the same indexes.

-- The counter draw is one upsert on the counter name.
CREATE UNIQUE INDEX IF NOT EXISTS ux_sq_objeto_nome ON ISRC_sq_objeto_tb (nome_objeto);

-- People and what hangs on them
CREATE INDEX IF NOT EXISTS ix_pessoa_nome ON ISRC_pessoa_tb (nome_razao);
CREATE INDEX IF NOT EXISTS ix_pessoa_cpf_cnpj ON ISRC_pessoa_tb (cpf_cnpj);
CREATE INDEX IF NOT EXISTS ix_pessoa_cod_kemo ON ISRC_pessoa_tb (cod_kemo);
CREATE INDEX IF NOT EXISTS ix_titular_pessoa ON ISRC_titular_tb (id_pessoa);
CREATE INDEX IF NOT EXISTS ix_pseudonimo_titular ON ISRC_titular_pseudonimo_tb (id_titular);
CREATE INDEX IF NOT EXISTS ix_endereco_pessoa ON ISRC_endereco_tb (id_pessoa);
CREATE INDEX IF NOT EXISTS ix_telefone_pessoa ON ISRC_telefone_tb (id_pessoa);
CREATE INDEX IF NOT EXISTS ix_contato_pessoa ON ISRC_contato_tb (id_pessoa);
CREATE INDEX IF NOT EXISTS ix_titular_coletivo_titular ON ISRC_titular_coletivo_tb (id_titular);
CREATE INDEX IF NOT EXISTS ix_titular_coletivo_coletivo ON ISRC_titular_coletivo_tb (id_coletivo);

-- Works and medleys
CREATE INDEX IF NOT EXISTS ix_obra_titular_obra ON ISRC_obra_titular_tb (id_obra);
CREATE INDEX IF NOT EXISTS ix_obra_titular_titular ON ISRC_obra_titular_tb (id_titular);
CREATE INDEX IF NOT EXISTS ix_poutporrit_obra_poutporrit ON ISRC_poutporrit_obra_tb (id_poutporrit);
CREATE INDEX IF NOT EXISTS ix_poutporrit_obra_obra ON ISRC_poutporrit_obra_tb (id_obra);

-- Phonograms
CREATE INDEX IF NOT EXISTS ix_fonograma_isrc ON ISRC_fonograma_tb (Cod_ISRC);
CREATE INDEX IF NOT EXISTS ix_fonograma_obra ON ISRC_fonograma_tb (id_obra);
CREATE INDEX IF NOT EXISTS ix_fonograma_poutporrit ON ISRC_fonograma_tb (id_poutporrit);
CREATE INDEX IF NOT EXISTS ix_fonograma_titular_fonograma ON ISRC_fonograma_titular_tb (id_fonograma);
CREATE INDEX IF NOT EXISTS ix_fonograma_titular_titular ON ISRC_fonograma_titular_tb (id_titular);
CREATE INDEX IF NOT EXISTS ix_fono_titular_instru_titular ON ISRC_fono_titular_instru_tb (id_fonograma_titular);
CREATE INDEX IF NOT EXISTS ix_fono_titular_instru_instrumento ON ISRC_fono_titular_instru_tb (id_instrumento);
CREATE INDEX IF NOT EXISTS ix_fonograma_coletivo_fonograma ON FONOGRAMA_COLETIVO (ID_FONOGRAMA);
CREATE INDEX IF NOT EXISTS ix_fonograma_coletivo_coletivo ON FONOGRAMA_COLETIVO (ID_COLETIVO);

-- Instruments by group (instrument window, synchronization)
CREATE INDEX IF NOT EXISTS ix_instrumento_grupo ON ISRC_instrumento_tb (id_grupo_instrumento);

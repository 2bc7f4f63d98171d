-- Replaced by the history tables and their content.
CREATE TABLE VERSOES (COD_VERSAO INTEGER PRIMARY KEY, VERSAO TEXT NOT NULL);

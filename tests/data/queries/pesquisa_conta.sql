select * from DESCON

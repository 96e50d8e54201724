select * from FONCODIGO

select * from CADCLI
